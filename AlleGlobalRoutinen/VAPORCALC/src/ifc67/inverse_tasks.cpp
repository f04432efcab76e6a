#include "ifc67/inverse_tasks.hpp"

#include <iterator>

#include "ifc67/range_checks.hpp"
#include "ifc67/region_scheme.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/subregion.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc::ifc67 {
namespace {

// Inclusive band test lo <= x <= hi.
bool within(double lo, double x, double hi) { return lo <= x && x <= hi; }

// Reduced volume or enthalpy of sub-region n, the reference values at the
// band edges.
double reduced_property(CallContext& ctx, int n, int task, double theta, double beta) {
  double reduced = 0.0;
  double value = 0.0;
  subregion_property(ctx, n, task, theta, beta, reduced, value);
  return reduced;
}

constexpr bool is_two_phase(const PressureBand& b) { return b.lo == b.hi; }

// Above the critical temperature sub-region 3 lies on both sides of the
// critical band: for the volume it is one band, from the lower edge of the
// first to the upper edge of the last. The index of that last band.
constexpr int last_of_same_subregion(const TemperatureBand& tb, int i) {
  const int n = subregion_of(tb.bands[i].band);
  int last = i;
  for (int j = i + 1; j < tb.count; ++j) {
    const Band b = tb.bands[j].band;
    if (b == Band::critical) continue;
    if (subregion_of(b) != n) break;
    last = j;
  }
  return last;
}

// The temperatures of the lines along the isobar beta that a pressure row
// reads, indexed by Isotherm; the saturation temperature is searched (and
// T_SAT written) only in the rows that read it.
struct IsothermValues {
  double theta[6];
  double operator[](Isotherm line) const { return theta[static_cast<int>(line)]; }
};

template <int J>
IsothermValues isotherms_at(StateArgs& a, double beta) {
  constexpr const PressureRow& row = kPressureRows[J];
  IsothermValues at{};
  at.theta[static_cast<int>(Isotherm::lowest)] = kSchemeLimits.theta_lo;
  at.theta[static_cast<int>(Isotherm::highest)] = kSchemeLimits.theta_hi;
  at.theta[static_cast<int>(Isotherm::t350)] = kTheta350;
  at.theta[static_cast<int>(Isotherm::critical)] = 1.0;
  if constexpr (has_line(row, Isotherm::saturation)) {
    TK_AUS_P(beta, kSchemeLimits.theta_lo, 1.0, at.theta[static_cast<int>(Isotherm::saturation)],
             a.t_sat);
  }
  if constexpr (has_line(row, Isotherm::boundary)) {
    THETAL_AUS_BETA(beta, at.theta[static_cast<int>(Isotherm::boundary)]);
  }
  return at;
}

}  // namespace

// Task 32: pressure from temperature and volume. Walking up the pressure
// bands of its temperature band, the given volume is placed between the
// volumes at the band's edges: at each edge that of the band below it, at a
// two-phase band's line that of its liquid side above it. The pressure is
// then searched over the band (sub-regions 1 and 2), computed (3 and 4) or,
// in a two-phase band, the saturation pressure. Each edge volume is
// evaluated when its band is tested (an edge evaluation writes nothing: a
// band that held leaves the later edges unevaluated).
void pressure_from_volume_task(CallContext& ctx, StateArgs& a) {
  const double theta = theta_for_region_scheme(a.t);
  const double chi = chi_from_volume(a.v);
  const int i = temperature_band(theta);
  const bool held = i >= 0 && with_row(i, [&](auto band_index) {
    constexpr const TemperatureBand& tb = kTemperatureBands[band_index];
    const IsobarValues at = isobars_at<band_index>(ctx, a, theta);
    auto chi_of = [&](int n, Isobar line) {
      return reduced_property(ctx, n, kTaskVolume, theta, at[line]);
    };
    double chi_lo_edge = chi_of(subregion_of(tb.bands[0].band), tb.bands[0].lo);
#pragma GCC unroll 4
    for (int k = 0; k < tb.count; ++k) {
      const PressureBand& b = tb.bands[k];
      if (is_two_phase(b)) {
        const double chi_liquid = chi_of(sides_of(b.band).liquid, b.hi);
        if (within(chi_liquid, chi, chi_lo_edge)) {
          a.band = b.band;
          a.p = a.p_sat;
          a.wet = -1;
          return true;
        }
        chi_lo_edge = chi_liquid;
        continue;
      }
      const int last = last_of_same_subregion(tb, k);
      const Isobar hi = tb.bands[last].hi;
      const int n = subregion_of(b.band);
      const double chi_hi_edge = chi_of(n, hi);
      if (within(chi_hi_edge, chi, chi_lo_edge)) {
        a.band = b.band;
        double beta = 0.0;  // working variable of the pressure searches
        with_subregion(n, [&](auto s) {
          decltype(s)::F1_P(ctx, theta, chi, at[b.lo], at[hi], beta, a.p);
        });
        return true;
      }
      chi_lo_edge = chi_hi_edge;
      k = last;
    }
    return false;
  });
  if (!held) set_message(a.msg_de, a.msg_en, kInputInvalid);
}

// Task 1024: temperature (and, two-phase, dryness fraction) from pressure
// and enthalpy. Walking up the temperature bands of its pressure row, the
// given enthalpy is placed between the enthalpies of each band's sub-region
// at its edges (at a two-phase band's line those of its two sides); the
// temperature is then searched over the band or, in a two-phase band, the
// saturation temperature, with the dryness fraction from the saturated
// enthalpies. An edge enthalpy that the band before evaluated (the same
// sub-region at the same line) is taken from there.
void temperature_from_enthalpy_task(CallContext& ctx, StateArgs& a) {
  const double beta = beta_from_bar(a.p);
  const double eta = epsilon_from_enthalpy(a.h);
  constexpr int kRows = static_cast<int>(std::size(kPressureRows));
  int j = 0;
  while (j < kRows && !(kPressureRows[j].beta_lo <= beta && beta <= kPressureRows[j].beta_hi)) ++j;
  const bool held = j < kRows && with_row(j, [&](auto row_index) {
    constexpr const PressureRow& row = kPressureRows[row_index];
    const IsothermValues at = isotherms_at<row_index>(a, beta);
    auto eta_of = [&](int n, Isotherm line) {
      return reduced_property(ctx, n, kTaskEnthalpy, at[line], beta);
    };
    // The last edge evaluated: its sub-region, line and enthalpy.
    int last_n = 0;
    Isotherm last_line = Isotherm::lowest;
    double last_eta = 0.0;
    auto edge = [&](int n, Isotherm line) {
      if (n != last_n || line != last_line) {
        last_n = n;
        last_line = line;
        last_eta = eta_of(n, line);
      }
      return last_eta;
    };
#pragma GCC unroll 5
    for (int k = 0; k < row.count; ++k) {
      const IsobarBand& b = row.bands[k];
      if (b.lo == b.hi) {
        const Sides sides = sides_of(b.band);
        const double eta_liquid = edge(sides.liquid, b.lo);
        const double eta_vapour = edge(sides.vapour, b.hi);
        if (within(eta_liquid, eta, eta_vapour)) {
          a.band = b.band;
          a.t = a.t_sat;
          a.wet = -1;
          a.x = (eta - eta_liquid) / (eta_vapour - eta_liquid);
          return true;
        }
        continue;
      }
      const int n = subregion_of(b.band);
      const double eta_lo = edge(n, b.lo);
      const double eta_hi = edge(n, b.hi);
      if (within(eta_lo, eta, eta_hi)) {
        a.band = b.band;
        double theta = 0.0;  // working variable of the temperature searches
        with_subregion(n, [&](auto s) {
          decltype(s)::F3_T(ctx, beta, eta, at[b.lo], at[b.hi], theta, a.t);
        });
        return true;
      }
    }
    return false;
  });
  if (!held) set_message(a.msg_de, a.msg_en, kInputInvalid);
}

}  // namespace vaporcalc::ifc67
