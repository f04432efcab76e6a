// Units shared by the steam library's formulations and relief routines.
#pragma once

namespace vaporcalc {

// 0 degC in K: every conversion between degC and K in the library uses it.
inline constexpr double kZeroCelsius = 273.15;

}  // namespace vaporcalc
