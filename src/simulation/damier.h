#pragma once
// The checkerboard under the table: its lines and colours, and the walk
// that counts the tiles the robot's tip crosses between two points. A unit
// of its own, over nothing but its board.

#include "model/code_action.h"
#include "model/num16.h"
#include "model/robots.h"
#include "simulation/etat_simulateur.h"

#include <array>
#include <cstdint>

namespace vel {

struct DamierCarreaux {
    static constexpr int Colonnes = 7;
    static constexpr int Rangees = 10;
    static constexpr int CoteCarreau = 30;

    std::array<Entier, 8> Lignes_X{};
    std::array<Entier, 11> Lignes_Y{};
    std::array<std::array<bool, 11>, 8> Damier{};

    void initDamier();
    void detecterCouleur(std::uint8_t I, std::uint8_t j, bool &nouvelle, bool &Couleur) const;
    /// The tile of a point: column 0..6 and row 0..9; a point on an edge or
    /// off the board falls in the last column or row.
    int colonne(float x) const;
    int rangee(float y) const;
    /// Walks from the start point along the incidence (degrees) until both
    /// coordinates reach the end point, adding one to `nombre` at each
    /// change of colour.
    void compter(float X_depart, float Y_depart, float X_arrivee, float Y_arrivee, float incidence,
                 Entier &nombre, bool &nouvelle) const;
};

/// The tiles robot 1's tip will cross during the move robot i has just
/// taken (its move under way in `etat`), added to the count of `course`:
/// always from robot 1's tip, whichever robot moves.
void predireCarreaux(const DamierCarreaux &damier, const EtatRobots &etat, int i, EtatCourse &course);

/// The count that the remote control will record for the move `code` of
/// robot I: the prediction played on copies of the state, as the move will
/// meet it; with no run under way (`depart`), from the values Run_Jeu gives
/// to robots 1 to nbRobots. A move that goes nowhere keeps the count.
Entier carreauxPrevus(const DamierCarreaux &damier, EtatRobots etat, EtatCourse course, const DonneesRobots &robots,
                      Entier nbRobots, bool depart, int I, const CodeAction &code, Entier Par, Entier Par2);

} // namespace vel
