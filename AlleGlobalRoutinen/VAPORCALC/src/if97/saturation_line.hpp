// IF97 saturation line (equations 30 and 31) and the boundary between
// regions 2 and 3 (equation 5), in the rearranged forms that need square
// roots only.
#pragma once

namespace vaporcalc::if97 {

// Saturation pressure psat (MPa) at the temperature T (K).
void SUB_PSATTN(double& psat, const double& T);
// Saturation temperature Tsat (K) at the pressure p (MPa).
void SUB_TSATPN(double& Tsat, const double& p);
// Pressure p (MPa) on the boundary between regions 2 and 3 at T (K).
void SUB_FB23(double& p, const double& T);

}  // namespace vaporcalc::if97
