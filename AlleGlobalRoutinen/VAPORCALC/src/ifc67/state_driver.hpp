// The IFC-67 state driver.
#pragma once

#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

// Task words, served by their lowest set bit among 1 ... 4096.
enum Task : int {
  kTaskSatPressure = 1,        // P_SAT from T
  kTaskSatTemperature = 2,     // T_SAT from P
  kTaskPhase = 4,              // phase text and number from P, T
  kTaskVolume = 8,             // V from P, T, X
  kTaskPressureFromVolume = 32,
  kTaskEntropy = 64,
  kTaskEnthalpy = 512,
  kTaskTemperatureFromEnthalpy = 1024,
  kTaskNotAvailableSetsX = 4096,
};

// Blanks the message and sub-region texts, sets WET to 0, runs the range
// checks of the task and serves it.
void B_ZUSTAND(StateArgs& a);

}  // namespace vaporcalc::ifc67
