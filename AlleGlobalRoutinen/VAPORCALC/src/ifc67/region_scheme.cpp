#include "ifc67/region_scheme.hpp"

#include <string_view>

#include "ifc67/saturation.hpp"
#include "ifc67/subregion.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc::ifc67 {
namespace {

// The bands of the region scheme: four single-phase sub-regions and three
// two-phase bands (liquid and vapour from two sub-regions, or both phases
// from sub-region 3 near the critical pressure).
enum class Band { none, sub1, sub2, sub3, sub4, wet12, wet34, critical };

std::string_view band_text(Band b) {
  switch (b) {
    case Band::sub1: return "Bereich 1";
    case Band::sub2: return "Bereich 2";
    case Band::sub3: return "Bereich 3";
    case Band::sub4: return "Bereich 4";
    case Band::wet12: return "Bereich 1,2";
    case Band::wet34: return "Bereich 3,4";
    case Band::critical: return "Bereich Tripelpunkt";
    case Band::none: break;
  }
  return "";
}

// The temperature bands in order, inside each the pressure bands in order;
// all bounds inclusive, the first band that holds wins. P_SAT is written
// where the saturation pressure is evaluated (up to the critical
// temperature).
Band choose_band(CallContext& ctx, StateArgs& a, double theta, double beta,
                 const SchemeLimits& lim) {
  if (lim.theta_lo <= theta && theta <= kTheta350) {
    double beta_k = 0.0;
    PK_AUS_T(ctx, theta, beta_k, a.p_sat);
    const double lo = band_low(beta_k);
    const double hi = band_high(beta_k);
    if (lim.beta_lo <= beta && beta <= lo) return Band::sub2;
    if (lo <= beta && beta <= hi) return Band::wet12;
    if (hi <= beta && beta <= lim.beta_hi) return Band::sub1;
    return Band::none;
  }
  if (kTheta350 <= theta && theta <= 1.0) {
    double beta_k = 0.0;
    PK_AUS_T(ctx, theta, beta_k, a.p_sat);
    double beta_l = 0.0;
    BETAL_AUS_THETA(theta, beta_l);
    const double lo = band_low(beta_k);
    const double hi = band_high(beta_k);
    if (lim.beta_lo <= beta && beta <= beta_l) return Band::sub2;
    if (beta_l <= beta && beta <= lo) return Band::sub3;
    if (lo <= beta && beta <= hi) return Band::wet34;
    if (hi <= beta && beta <= lim.beta_hi) return Band::sub4;
    return Band::none;
  }
  if (1.0 <= theta && theta <= kTheta590) {
    // Above the critical temperature the band around the critical pressure
    // takes the place of the saturation band.
    const double beta_k = 1.0;
    double beta_l = 0.0;
    BETAL_AUS_THETA(theta, beta_l);
    const double lo = band_low(beta_k);
    const double hi = band_high(beta_k);
    if (lim.beta_lo <= beta && beta <= beta_l) return Band::sub2;
    if (beta_l <= beta && beta <= lo) return Band::sub3;
    if (lo <= beta && beta <= hi) return Band::critical;
    if (hi <= beta && beta <= lim.beta_hi) return Band::sub3;
    return Band::none;
  }
  if (kTheta590 <= theta && theta <= lim.theta_hi) {
    if (lim.beta_lo <= beta && beta <= lim.beta_hi) return Band::sub2;
  }
  return Band::none;
}

// Where a property task puts its results, and how a mixed reduced value is
// converted.
struct Outputs {
  double* single;
  double* vapour;
  double* liquid;
  double (*convert)(double);
};

Outputs outputs_of(int task, StateArgs& a) {
  switch (task) {
    case kTaskVolume: return {&a.v, &a.v_vap, &a.v_liq, volume_from_chi};
    case kTaskEntropy: return {&a.s, &a.s_vap, &a.s_liq, entropy_from_sigma};
    default: return {&a.h, &a.h_vap, &a.h_liq, enthalpy_from_epsilon};
  }
}

int single_subregion(Band b) {
  switch (b) {
    case Band::sub1: return 1;
    case Band::sub2: return 2;
    case Band::sub3: return 3;
    case Band::sub4: return 4;
    default: return 0;
  }
}

}  // namespace

void subregion_property(CallContext& ctx, int n, int task, double theta, double beta,
                        double& reduced, double& value) {
  with_subregion(n, [&](auto s) {
    using S = decltype(s);
    switch (task) {
      case kTaskVolume: S::F1_V(ctx, theta, beta, reduced, value); break;
      case kTaskEntropy: S::F2_S(ctx, theta, beta, reduced, value); break;
      default: S::F3_H(ctx, theta, beta, reduced, value); break;
    }
  });
}

void property_task(CallContext& ctx, StateArgs& a, int task, const SchemeLimits& limits) {
  const double theta = theta_for_region_scheme(a.t);
  const double beta = beta_from_bar(a.p);
  const Band band = choose_band(ctx, a, theta, beta, limits);
  if (band == Band::none) return;
  alle::assign(a.region_text, band_text(band));

  const Outputs out = outputs_of(task, a);
  double reduced = 0.0;
  double liquid = 0.0;
  double vapour = 0.0;
  switch (band) {
    case Band::wet12:
      subregion_property(ctx, 1, task, theta, beta, liquid, *out.liquid);
      subregion_property(ctx, 2, task, theta, beta, vapour, *out.vapour);
      a.wet = -1;
      break;
    case Band::wet34:
      subregion_property(ctx, 3, task, theta, beta, vapour, *out.vapour);
      subregion_property(ctx, 4, task, theta, beta, liquid, *out.liquid);
      a.wet = -1;
      break;
    case Band::critical:
      // Both phases from sub-region 3: the liquid side is the vapour side.
      subregion_property(ctx, 3, task, theta, beta, vapour, *out.vapour);
      liquid = vapour;
      *out.liquid = *out.vapour;
      a.wet = -1;
      break;
    default:
      subregion_property(ctx, single_subregion(band), task, theta, beta, reduced, *out.single);
      break;
  }

  if ((a.wet & 1) != 0) *out.single = out.convert(liquid + a.x * (vapour - liquid));
}

}  // namespace vaporcalc::ifc67
