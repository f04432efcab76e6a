// The task words of the IFC-67 state driver. Each names one task; a task
// word with several bits set is served by its lowest set bit among
// 1 ... 4096.
#pragma once

namespace vaporcalc::ifc67 {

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

}  // namespace vaporcalc::ifc67
