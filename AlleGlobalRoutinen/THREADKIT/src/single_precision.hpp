// The thread library computes in single precision, as its record fields are
// floats: every constant and intermediate is a float, so that a decision at
// a boundary falls as a single-precision computation decides it.
//
// The elementary functions are the correctly rounded single-precision
// values: evaluated in double and rounded once to float. The float
// functions of the C runtimes differ in the last bit between platforms
// (the Linux library and the Windows DLL would not agree); the rounded
// double results do.
#pragma once

#include <cmath>

namespace threadkit {

inline constexpr float kPi = 3.1415927f;

inline float sin_f(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float cos_f(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float tan_f(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float atan_f(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
// The square root is correctly rounded in every IEEE implementation.
inline float sqrt_f(float x) { return std::sqrt(x); }

}  // namespace threadkit
