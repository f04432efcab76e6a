// Region 3 of IF97 as a set of grid points with their exact densities: the
// reference that the start-volume formulas are fitted to and checked
// against. The density is the root of p3(rho, T) = p on the side of the
// state's sub-region: the largest root for the liquid side (sub-regions 1,
// 2, 5, 7), the smallest for the vapour side (3, 4, 6), found by stepping
// from the far end of the density range and bisecting the first bracket.
#pragma once

#include <cmath>
#include <cstdint>

#include "if97/constants.hpp"
#include "if97/region3.hpp"
#include "if97/region3_start_volume.hpp"
#include "if97/saturation_line.hpp"

namespace if97_fit {

using vaporcalc::if97::kRhoc;

inline double region3_pressure(double rho, double T) {
  double p = 0.0;
  vaporcalc::if97::SUB_PVT3N(p, 1.0 / rho, T);
  return p;
}

inline bool liquid_side(std::int32_t sub) { return sub == 1 || sub == 2 || sub == 5 || sub == 7; }

// Root of p3(rho, T) = p, the first one met when stepping by `step` from
// the dense end, 800 kg/m3 (below the turn of the equation near 900 kg/m3; liquid side) or the thin end (vapour side), bisected to
// the last bit. NaN when no bracket is found.
inline double density_by_stepping(double p, double T, bool liquid, double step) {
  constexpr double kRhoDense = 800.0;
  constexpr double kRhoThin = 20.0;
  double a = liquid ? kRhoDense : kRhoThin;
  double fa = region3_pressure(a, T) - p;
  if (liquid ? !(fa > 0.0) : !(fa < 0.0)) return NAN;
  for (;;) {
    const double b = liquid ? a - step : a + step;
    if (b < kRhoThin || b > kRhoDense) return NAN;
    const double fb = region3_pressure(b, T) - p;
    if ((fa > 0.0) != (fb > 0.0)) {
      double lo = a, hi = b, flo = fa;
      for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi) break;
        const double fm = region3_pressure(mid, T) - p;
        if ((fm > 0.0) == (flo > 0.0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      return 0.5 * (lo + hi);
    }
    a = b;
    fa = fb;
  }
}

// The root on the state's side: a root with a falling pressure (the middle
// root of a subcritical isotherm) or, below the critical temperature, on
// the wrong side of the critical density means a step has jumped two roots;
// the search is then repeated with fine steps.
inline double exact_density(double p, double T, std::int32_t sub) {
  const bool liquid = liquid_side(sub);
  auto plausible = [&](double rho) {
    if (!std::isfinite(rho)) return false;
    const double h = rho * 1e-7;
    if (!(region3_pressure(rho + h, T) > region3_pressure(rho - h, T))) return false;
    if (T < vaporcalc::if97::kTc && (liquid ? rho < kRhoc : rho > kRhoc)) return false;
    return true;
  };
  double rho = density_by_stepping(p, T, liquid, 5.0);
  if (!plausible(rho)) rho = density_by_stepping(p, T, liquid, 0.02);
  return rho;
}

// Whether (p, T) lies in region 3 as the region choice places it.
inline bool in_region3(double p, double T) {
  if (!(T > 623.15 && T <= 863.15 && p <= 100.0)) return false;
  double p23 = 0.0;
  vaporcalc::if97::SUB_FB23(p23, T);
  return p > p23;
}

struct GridPoint {
  double p;
  double T;
  std::int32_t sub;
};

// Calls visit(GridPoint) for every point of a rectangular grid in region 3:
// temperatures from t_lo to t_hi by dt, pressures from p_lo to p_hi by dp.
template <class Visit>
void for_each_grid_point(double t_lo, double t_hi, double dt, double p_lo, double p_hi,
                         double dp, Visit visit) {
  const int nt = static_cast<int>(std::floor((t_hi - t_lo) / dt + 1e-9));
  const int np = static_cast<int>(std::floor((p_hi - p_lo) / dp + 1e-9));
  for (int i = 0; i <= nt; ++i) {
    const double T = t_lo + i * dt;
    for (int k = 0; k <= np; ++k) {
      const double p = p_lo + k * dp;
      if (!in_region3(p, T)) continue;
      std::int32_t sub = 0;
      vaporcalc::if97::REG3S(p, T, sub);
      visit(GridPoint{p, T, sub});
    }
  }
}

}  // namespace if97_fit
