#include "simulation/simulateur.h"

// Robot and trajectory operations of the simulator: still to be built.

namespace vel {

void Simulateur::LoadRobot() {}
void Simulateur::Init_Robot() {}
void Simulateur::Init_Robot_Old() {}
void Simulateur::LoadTrajet() {}
void Simulateur::Dessine_Robot() {}

} // namespace vel
