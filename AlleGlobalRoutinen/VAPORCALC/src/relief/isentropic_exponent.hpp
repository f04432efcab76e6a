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
// taken as given: they are blanked at the first probe that leaves no
// message, or get the message of the probe that leaves one; `ctx` is the
// context of the running call.
void B_ISEX(ifc67::CallContext& ctx, Text80& msg_de, Text80& msg_en, const double& t, const double& p, const double& x,
            double& kappa);

// Where the phase probes of a pass come from. With `driver` they are calls
// of the driver's phase task (4). With `ifc67_rule`, for a driver whose
// phase task is that of ifc67::B_ZUSTAND, a probe inside the ranges of the
// driver's checks is answered by the rule of that task (the saturation
// bands at T0 and at the two temperature steps, each formed once), and a
// probe outside them is a call that leaves its message. A state that
// neither side of a pass can search (on the saturation line, for instance)
// makes the search lower the reference pressure by 0.001 bar and run the
// pass again, some 450 times near the critical point; by the rule, the
// passes that search nothing and would leave no message are skipped, the
// reference pressure lowered by the same subtraction. The result, the
// message and the entropy and volume calls of the passes that run are
// those of `driver`.
enum class PhaseProbes { driver, ifc67_rule };

// The same with the state driver given; B_ISEX uses ifc67::B_ZUSTAND with
// the probes of the IFC-67 rule.
void isentropic_exponent(StateDriver driver, PhaseProbes probes, ifc67::CallContext& ctx,
                         Text80& msg_de, Text80& msg_en, const double& t, const double& p,
                         const double& x, double& kappa);

}  // namespace vaporcalc::relief
