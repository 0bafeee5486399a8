#pragma once
// The quarter turn of the whole table model, with the robots' start and
// current poses: to the horizontal table (a quarter turn clockwise, the
// width becoming the length) and back to the vertical one.

#include "model/modele_table.h"
#include "model/robots.h"

namespace vel {

void tournerHorizontal(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat);
void tournerVertical(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat);

/// A pose on the horizontal table whose model is `tournee`, as the same
/// pose on the vertical table: what tournerVertical does to each pose,
/// without turning the model.
void poseVerticale(const ModeleTable &tournee, float &x, float &y, float &a);

} // namespace vel
