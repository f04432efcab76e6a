// Isentropic exponent kappa = -(v/p) (dp/dv)_s of water and steam, by a
// finite difference along the isentrope through the given state.
#pragma once

#include "ifc67/call_context.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc::relief {

// A state driver with the interface of B_ZUSTAND, the context of the
// running call handed to it.
using StateDriver = void (*)(ifc67::CallContext&, StateArgs&);

// Isentropic exponent at the temperature `t` (degC) and the absolute
// pressure `p` (bar) with the dryness fraction `x`, from the IFC-67 state
// driver. Success leaves both message fields blank and `kappa` written; on
// failure they hold the message (of the state driver, or of a search that
// did not finish) and `kappa` keeps its value. The message fields are
// handed to the driver, which blanks them at every call; `ctx` is the
// context of the running call.
void B_ISEX(ifc67::CallContext& ctx, Text80& msg_de, Text80& msg_en, const double& t, const double& p, const double& x,
            double& kappa);

// The same with the state driver given; B_ISEX uses ifc67::B_ZUSTAND.
void isentropic_exponent(StateDriver driver, ifc67::CallContext& ctx, Text80& msg_de, Text80& msg_en, const double& t,
                         const double& p, const double& x, double& kappa);

}  // namespace vaporcalc::relief
