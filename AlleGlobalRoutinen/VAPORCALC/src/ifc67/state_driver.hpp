// The IFC-67 state driver.
#pragma once

#include "ifc67/state_args.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc {
struct CallMemo;
}

namespace vaporcalc::ifc67 {

// Blanks the message and sub-region texts, sets WET to 0, runs the range
// checks of the task and serves it; with the memo of the running call
// given (as the isentrope search, which calls it over and over, does), or
// looked up.
void B_ZUSTAND(StateArgs& a, CallMemo& memo);
void B_ZUSTAND(StateArgs& a);

}  // namespace vaporcalc::ifc67
