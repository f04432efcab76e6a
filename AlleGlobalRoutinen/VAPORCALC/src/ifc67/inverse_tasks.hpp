// Inverse tasks of the state driver: pressure from temperature and volume
// (task 32) and temperature and dryness fraction from pressure and enthalpy
// (task 1024).
#pragma once

#include "ifc67/constants.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc {
struct CallMemo;
}

namespace vaporcalc::ifc67 {

// Both run after the range checks of their task have passed; `memo` is the
// memo of the running call.
void pressure_from_volume_task(StateArgs& a, const SchemeLimits& limits, CallMemo& memo);
void temperature_from_enthalpy_task(StateArgs& a, const SchemeLimits& limits, CallMemo& memo);

}  // namespace vaporcalc::ifc67
