// The IFC-67 state driver.
#pragma once

#include "ifc67/call_context.hpp"
#include "ifc67/state_args.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc::ifc67 {

// Blanks the message texts, sets the band to none and WET to 0, runs the
// range checks of the task and serves it, in the context of the running
// call.
void B_ZUSTAND(CallContext& ctx, StateArgs& a);

}  // namespace vaporcalc::ifc67
