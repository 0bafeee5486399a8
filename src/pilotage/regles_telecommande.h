#pragma once
// The remote control's rules: which start pose and which driven move can
// be taken (the 16-bit reach of the robot's drawing and of the quarter
// turn, the room left in the list and the generation table, the values the
// recording can hold), and the step that appends a driven move to the
// robot's list. Over the model's groups only, so that each rule can be
// tried without a simulator.

#include "model/code_action.h"
#include "model/modele_table.h"
#include "model/robots.h"
#include "pilotage/enregistrement.h"

#include <QString>
#include <functional>

namespace vel {

/// Farthest point of robot I's outline from its reference point.
double porteeContour(const DonneesRobots &robots, int I);

/// True when robot I, its reference point anywhere within `rayon` of
/// (x, y), can be drawn and turned with the table in 16 bits.
bool poseTenable(const DonneesRobots &robots, const ModeleTable &modele, int I, double x, double y, double rayon);

/// Why a start pose typed for robot I (in the trajectory file's frame)
/// cannot be given: its turn into a horizontal table's frame leaves 16
/// bits, or the robot there could not be drawn or turned in 16 bits; empty
/// when it can.
QString refusPose(const DonneesRobots &robots, const ModeleTable &modele, bool horizontale, int I, Entier X, Entier Y,
                  Entier A);

/// Where robot I starts a driven move from.
struct DepartMouvement {
    /// Moves already played from its list: 0 when the move starts a run.
    int numero = 0;
    /// Its reference point.
    double x = 0, y = 0;
};

/// Why the driven move `Act` (upper case) of robot I cannot be played and
/// recorded, or empty. `carreauxPrevus` gives the tile count the move would
/// record; it is asked only when the count is recorded.
QString refusMouvement(const EtatEnregistrement &enregistrement, const DonneesRobots &robots,
                       const ModeleTable &modele, int I, const DepartMouvement &depart, const QString &Act,
                       Entier Par, Entier Par2, const SaisiesEnregistrement &saisies,
                       const std::function<Entier()> &carreauxPrevus);

/// The recording step of a driven move: it becomes robot I's move under
/// way and the next one of its list, which ends there.
void ajouterMouvement(EtatRobots &etat, ListesActions &listes, int I, const CodeAction &code, Entier Par,
                      Entier Par2);

} // namespace vel
