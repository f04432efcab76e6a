// Property tasks of the state driver: specific volume (task 8), entropy
// (task 64) and enthalpy (task 512) from pressure, temperature and dryness
// fraction, by the temperature and pressure bands of the region scheme.
#pragma once

#include "ifc67/constants.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

// Runs after the range checks of the task have passed.
void property_task(StateArgs& a, int task, const SchemeLimits& limits);

}  // namespace vaporcalc::ifc67
