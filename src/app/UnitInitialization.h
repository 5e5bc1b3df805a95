#pragma once
// The order in which the program's units initialise before the main sequence, and finalise after it.

namespace lx {

// Runs every unit's initialisation, in order.
void InitializeUnits();
// Runs the finalisations of the initialised units in reverse order.
void FinalizeUnits();

}  // namespace lx
