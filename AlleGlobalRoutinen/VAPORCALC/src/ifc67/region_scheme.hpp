// Property tasks of the state driver: specific volume (task 8), entropy
// (task 64) and enthalpy (task 512) from pressure, temperature and dryness
// fraction, by the temperature and pressure bands of the region scheme.
#pragma once

#include "ifc67/call_context.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

// Runs after the range checks of the task have passed.
void property_task(CallContext& ctx, StateArgs& a, int task, const SchemeLimits& limits);

// The property of a property task (8: volume, 64: entropy, 512: enthalpy)
// by the routine of sub-region n (1 ... 4) at theta and beta: the reduced
// value and the value in engineering units. Sub-regions 3 and 4 find the
// volume over their volume brackets. A search that gives up leaves `value`
// unwritten.
void subregion_property(CallContext& ctx, int n, int task, double theta, double beta,
                        double& reduced, double& value);

}  // namespace vaporcalc::ifc67
