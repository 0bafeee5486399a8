#include "simulation/simulateur.h"

// The clock tick, the move interpreter and the checkerboard: still to be
// built.

namespace vel {

void Simulateur::Timer_Timer() {}
void Simulateur::Executer_Actions() {}
void Simulateur::initDamier() {}
void Simulateur::detecterCouleur(std::uint8_t, std::uint8_t, bool &, bool &) {}
void Simulateur::calculer_nbre_carreaux(float, float, float, float) {}
void Simulateur::predireCarreaux(int) {}

} // namespace vel
