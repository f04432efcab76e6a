// Constants of IAPWS-IF97 used across the heat-capacity engine. Units inside
// the engine: p in MPa, T in K, v in m3/kg, rho in kg/m3, cp in kJ/(kg K).
#pragma once

#include <cstdint>

namespace vaporcalc::if97 {

inline constexpr double kR = 0.461526;  // specific gas constant, kJ/(kg K)

// Critical point.
inline constexpr double kTc = 647.096;    // K
inline constexpr double kPc = 22.064;     // MPa
inline constexpr double kRhoc = 322.0;    // kg/m3
inline constexpr double kVc = 1.0 / 322.0;  // m3/kg

// Region number: 0 = outside the range of the engine, else 1, 2, 3 or 5.
using Region = std::int32_t;

}  // namespace vaporcalc::if97
