#include "ifc67/region_scheme.hpp"

#include "ifc67/subregion.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc::ifc67 {
namespace {

// The pressure range of a band for the property tasks: a line of a
// two-phase band is widened to the saturation band around it.
struct Range {
  double lo;
  double hi;
};

Range property_range(const TemperatureBand& tb, const PressureBand& b, const IsobarValues& at) {
  const double wet = at[tb.wet];
  const bool two_phase = b.lo == tb.wet && b.hi == tb.wet;
  const double lo = b.lo != tb.wet ? at[b.lo] : two_phase ? band_low(wet) : band_high(wet);
  const double hi = b.hi != tb.wet ? at[b.hi] : two_phase ? band_high(wet) : band_low(wet);
  return {lo, hi};
}

// The band of (theta, beta): in the first temperature band that holds, the
// first pressure band that holds (all bounds inclusive).
Band choose_band(CallContext& ctx, StateArgs& a, double theta, double beta) {
  const int i = temperature_band(theta);
  if (i < 0) return Band::none;
  return with_row(i, [&](auto band_index) {
    constexpr const TemperatureBand& tb = kTemperatureBands[band_index];
    const IsobarValues at = isobars_at<band_index>(ctx, a, theta);
#pragma GCC unroll 4
    for (int k = 0; k < tb.count; ++k) {
      const Range r = property_range(tb, tb.bands[k], at);
      if (r.lo <= beta && beta <= r.hi) return tb.bands[k].band;
    }
    return Band::none;
  });
}

// Where a property task puts its results, and how a mixed reduced value is
// converted.
struct Outputs {
  double* single;
  double* vapour;
  double* liquid;
  double (*convert)(double);
};

// The pointers refer into a, so the result must not outlive it. Any other task code selects
// enthalpy, the same fallback as in subregion_property; the two must agree, or a value would land
// in the wrong field.
Outputs outputs_of(int task, StateArgs& a) {
  switch (task) {
    case kTaskVolume: return {&a.v, &a.v_vap, &a.v_liq, volume_from_chi};
    case kTaskEntropy: return {&a.s, &a.s_vap, &a.s_liq, entropy_from_sigma};
    default: return {&a.h, &a.h_vap, &a.h_liq, enthalpy_from_epsilon};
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

void property_task(CallContext& ctx, StateArgs& a, int task) {
  const double theta = theta_for_region_scheme(a.t);
  const double beta = beta_from_bar(a.p);
  const Band band = choose_band(ctx, a, theta, beta);
  if (band == Band::none) return;
  a.band = band;

  const Outputs out = outputs_of(task, a);
  if (const int n = subregion_of(band); n != 0) {
    double reduced = 0.0;
    subregion_property(ctx, n, task, theta, beta, reduced, *out.single);
    return;
  }
  // A two-phase band: both sides, mixed by X. The critical band takes both
  // from sub-region 3: the liquid side is the vapour side.
  const Sides sides = sides_of(band);
  double liquid = 0.0;
  double vapour = 0.0;
  subregion_property(ctx, sides.vapour, task, theta, beta, vapour, *out.vapour);
  if (band == Band::critical) {
    liquid = vapour;
    *out.liquid = *out.vapour;
  } else {
    subregion_property(ctx, sides.liquid, task, theta, beta, liquid, *out.liquid);
  }
  a.wet = -1;
  *out.single = out.convert(liquid + a.x * (vapour - liquid));
}

}  // namespace vaporcalc::ifc67
