#pragma once
// Per-robot data: what the robot files load, the lists of moves, and the
// run-time pose, sensor frame and move state. Every array is indexed by
// robot number 0 to 10; robots 1 to 9 are used.

#include "model/code_action.h"
#include "model/num16.h"

#include <array>

namespace vel {

constexpr int IndicesRobots = 11;   // 0 to 10
constexpr int RobotsMax = 9;
constexpr int PointsMax = 100;
constexpr int ActionsMax = 1000;

/// A robot index that the per-robot arrays cannot hold is a run-time
/// fault, as an array bound would be.
inline void verifierIndiceRobot(int i)
{
    if (i < 0 || i >= IndicesRobots)
        throw ErreurExecution("Indice de robot hors des tableaux");
}

template <typename T>
using ParRobot = std::array<T, IndicesRobots>;

/// Loaded robot data (robot files).
struct DonneesRobots {
    ParRobot<Entier> nb_points_robot{};
    std::array<std::array<float, PointsMax + 1>, IndicesRobots> dist_point{};
    std::array<std::array<float, PointsMax + 1>, IndicesRobots> angle_point{};
    ParRobot<float> x_init{}, y_init{}, angle_init{};
    /// Where each start pose was read: its line in the robot file or, when
    /// init_du_trajet, in the trajectory file; 0 when no file gave it.
    ParRobot<int> ligne_init{};
    ParRobot<bool> init_du_trajet{};
    ParRobot<float> vitesse_lineaire{}, vitesse_rotation{};
    ParRobot<float> centre_x_fichier{}, centre_y_fichier{}, axe_a3{};
    ParRobot<float> extr_x_fichier{}, extr_y_fichier{}, extr_e3{};
};

using CodesParRobot = std::array<std::array<CodeAction, ActionsMax + 1>, IndicesRobots>;

/// Ten thousand blank codes, made once: a list made from them is one copy
/// instead of a fill per code.
inline const CodesParRobot &codesBlancs()
{
    static const CodesParRobot codes{};
    return codes;
}

/// Lists of moves (trajectory files), moves 1 to nb_actions.
struct ListesActions {
    ParRobot<Entier> nb_actions{};
    CodesParRobot action_code = codesBlancs();
    std::array<std::array<Entier, ActionsMax + 1>, IndicesRobots> action_p1{};
    std::array<std::array<Entier, ActionsMax + 1>, IndicesRobots> action_p2{};
};

/// Run-time state of the robots.
struct EtatRobots {
    ParRobot<float> X_Robot{}, Y_Robot{}, A_Robot{};
    ParRobot<float> Xm{}, Ym{}, Xextr{}, Yextr{};
    ParRobot<Entier> Num_Action{};
    ParRobot<CodeAction> Act_Encours{};
    ParRobot<Entier> Par_Encours{}, Par2_Encours{};
    ParRobot<float> Avancement{};
};

} // namespace vel
