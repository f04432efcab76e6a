// The relief-coefficient step that ends modes 1, 2, 3 and 99 for steam
// states: isentropic exponent, outflow function and both pressure-medium
// coefficients.
#pragma once

#include <cstdint>

#include "ifc67/call_context.hpp"
#include "steam_working_copy.hpp"

namespace vaporcalc {

// Returns true when the step produced a message that ends the mode with
// result 1 (the message is then in the working copy's message fields);
// `ctx` is the context of the running call.
bool relief_coefficient_step(ifc67::CallContext& ctx, SteamWorkingCopy& w, int mode);

// The part of the step after the isentropic exponent: outflow function and
// both pressure-medium coefficients from KAPPA, T, P_ABS, V and PHASE_NO of
// the working copy. A negative exponent gives zeros.
void relief_coefficients(SteamWorkingCopy& w, int mode);

}  // namespace vaporcalc
