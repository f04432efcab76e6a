// The IF97 lines the region choice compares with, as functions of the
// temperature in K (pressures in MPa): the saturation line and the boundary
// between regions 2 and 3.
#pragma once

#include "if97/saturation_line.hpp"

namespace vaporcalc::if97_lines {

inline double psat(double T) {
  double p = 0.0;
  if97::SUB_PSATTN(p, T);
  return p;
}

inline double b23(double T) {
  double p = 0.0;
  if97::SUB_FB23(p, T);
  return p;
}

}  // namespace vaporcalc::if97_lines
