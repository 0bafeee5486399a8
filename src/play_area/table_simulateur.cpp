#include "simulation/simulateur.h"

// Table operations of the simulator: still to be built.

namespace vel {

void Simulateur::LoadTable() {}
void Simulateur::Init_Table_Old() {}
void Simulateur::Init_Table() {}
void Simulateur::Dessine_Table() {}
void Simulateur::horizontal() {}
void Simulateur::vertical() {}

} // namespace vel
