// Inverse tasks of the state driver: pressure from temperature and volume
// (task 32) and temperature and dryness fraction from pressure and enthalpy
// (task 1024).
#pragma once

#include "ifc67/call_context.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

// Both run after the range checks of their task have passed, over the
// bands of the region scheme (region_scheme.hpp).
void pressure_from_volume_task(CallContext& ctx, StateArgs& a);
void temperature_from_enthalpy_task(CallContext& ctx, StateArgs& a);

}  // namespace vaporcalc::ifc67
