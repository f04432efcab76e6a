// The region scheme of the state driver, described once as data: which
// band (a sub-region, or a two-phase band) a state belongs to, by its
// temperature and pressure, for the property tasks (specific volume, task
// 8; entropy, task 64; enthalpy, task 512) and the pressure-from-volume
// task (32), which walk an isotherm, and in pressure form for the
// temperature-from-enthalpy task (1024), which walks an isobar.
#pragma once

#include <iterator>
#include <type_traits>

#include "ifc67/band.hpp"
#include "ifc67/call_context.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

// The lines of the scheme at a temperature, the pressure edges of its
// bands: the lowest and highest pressure of the scheme, the saturation line
// beta_K(theta), the boundary line beta_L(theta) between sub-regions 2 and
// 3, and the critical pressure; none for a band without a two-phase band.
enum class Isobar : std::uint8_t { lowest, saturation, boundary, critical, highest, none };

// A band between two lines, which walking up in pressure meets in this
// order; a two-phase band lies on one line (its two edges).
struct PressureBand {
  Isobar lo;
  Isobar hi;
  Band band;
};

// The temperature bands, inclusive, in order (the first that holds
// wins), each with its pressure bands from the lowest pressure up. The
// property tasks widen the line of a two-phase band (`wet`) to 0.1 % on
// either side; the pressure-from-volume task takes the line itself and,
// above the critical temperature, sub-region 3 on both sides of the
// critical pressure as one band.
struct TemperatureBand {
  double theta_lo;
  double theta_hi;
  Isobar wet;
  int count;
  PressureBand bands[4];
};

inline constexpr TemperatureBand kTemperatureBands[] = {
    {kSchemeLimits.theta_lo, kTheta350, Isobar::saturation, 3,
     {{Isobar::lowest, Isobar::saturation, Band::sub2},
      {Isobar::saturation, Isobar::saturation, Band::wet12},
      {Isobar::saturation, Isobar::highest, Band::sub1}}},
    {kTheta350, 1.0, Isobar::saturation, 4,
     {{Isobar::lowest, Isobar::boundary, Band::sub2},
      {Isobar::boundary, Isobar::saturation, Band::sub3},
      {Isobar::saturation, Isobar::saturation, Band::wet34},
      {Isobar::saturation, Isobar::highest, Band::sub4}}},
    {1.0, kTheta590, Isobar::critical, 4,
     {{Isobar::lowest, Isobar::boundary, Band::sub2},
      {Isobar::boundary, Isobar::critical, Band::sub3},
      {Isobar::critical, Isobar::critical, Band::critical},
      {Isobar::critical, Isobar::highest, Band::sub3}}},
    {kTheta590, kSchemeLimits.theta_hi, Isobar::none, 1,
     {{Isobar::lowest, Isobar::highest, Band::sub2}}},
};

// The lines of the scheme at a pressure, the temperature edges of the
// bands along an isobar: the lowest and highest temperature of the scheme,
// 350 degC, the saturation temperature theta_K(beta), the critical
// temperature and the temperature theta_L(beta) of the boundary line.
enum class Isotherm : std::uint8_t { lowest, t350, saturation, critical, boundary, highest };

// A band between two lines along an isobar, from the lowest temperature
// up; a two-phase band lies on one line.
struct IsobarBand {
  Isotherm lo;
  Isotherm hi;
  Band band;
};

// The pressure bands of the temperature-from-enthalpy task, inclusive, in
// order (the first that holds wins): below the saturation pressure at the
// triple point steam only; up to the saturation pressure at 350 degC water
// of sub-region 1, the saturation band and steam; up to the critical
// pressure water of sub-regions 1 and 4, the saturation band, sub-region 3
// up to the boundary line and steam; above it the same without the
// saturation band.
struct PressureRow {
  double beta_lo;
  double beta_hi;
  int count;
  IsobarBand bands[5];
};

inline constexpr PressureRow kPressureRows[] = {
    {kSchemeLimits.beta_lo, kBetaTriple, 1, {{Isotherm::lowest, Isotherm::highest, Band::sub2}}},
    {kSchemeLimits.beta_lo, kBetaK350, 3,
     {{Isotherm::lowest, Isotherm::saturation, Band::sub1},
      {Isotherm::saturation, Isotherm::saturation, Band::wet12},
      {Isotherm::saturation, Isotherm::highest, Band::sub2}}},
    {kBetaK350, 1.0, 5,
     {{Isotherm::lowest, Isotherm::t350, Band::sub1},
      {Isotherm::t350, Isotherm::saturation, Band::sub4},
      {Isotherm::saturation, Isotherm::saturation, Band::wet43},
      {Isotherm::saturation, Isotherm::boundary, Band::sub3},
      {Isotherm::boundary, Isotherm::highest, Band::sub2}}},
    {1.0, kSchemeLimits.beta_hi, 4,
     {{Isotherm::lowest, Isotherm::t350, Band::sub1},
      {Isotherm::t350, Isotherm::critical, Band::sub4},
      {Isotherm::critical, Isotherm::boundary, Band::sub3},
      {Isotherm::boundary, Isotherm::highest, Band::sub2}}},
};

// The sub-regions of the two sides of a two-phase band.
struct Sides {
  int liquid;
  int vapour;
};
constexpr Sides sides_of(Band b) {
  switch (b) {
    case Band::wet12: return {1, 2};
    case Band::wet34:
    case Band::wet43: return {4, 3};
    default: return {3, 3};  // the critical band
  }
}

// True when a band of the row (a temperature band or a pressure row) has
// the line as an edge.
template <class Row, class Line>
constexpr bool has_line(const Row& row, Line line) {
  for (int i = 0; i < row.count; ++i) {
    if (row.bands[i].lo == line || row.bands[i].hi == line) return true;
  }
  return false;
}

// The index of the temperature band of theta in kTemperatureBands, or -1.
inline int temperature_band(double theta) {
  for (int i = 0; i < static_cast<int>(std::size(kTemperatureBands)); ++i) {
    const TemperatureBand& tb = kTemperatureBands[i];
    if (tb.theta_lo <= theta && theta <= tb.theta_hi) return i;
  }
  return -1;
}

// f(std::integral_constant<int, i>{}) for a row i = 0 ... 3 of the tables:
// the walks over a row's bands read it as a constant, so the compiler lays
// each row out as the ladder of tests it describes.
template <class F>
decltype(auto) with_row(int i, F&& f) {
  switch (i) {
    case 0: return f(std::integral_constant<int, 0>{});
    case 1: return f(std::integral_constant<int, 1>{});
    case 2: return f(std::integral_constant<int, 2>{});
    default: return f(std::integral_constant<int, 3>{});
  }
}
static_assert(std::size(kTemperatureBands) == 4 && std::size(kPressureRows) == 4);

// The pressures of the lines at theta in the temperature band I, indexed
// by Isobar; the saturation line is evaluated (and P_SAT written) only in
// the bands whose lines include it.
struct IsobarValues {
  double beta[6];
  double operator[](Isobar line) const { return beta[static_cast<int>(line)]; }
};

template <int I>
IsobarValues isobars_at(CallContext& ctx, StateArgs& a, double theta) {
  constexpr const TemperatureBand& tb = kTemperatureBands[I];
  IsobarValues at;
  at.beta[static_cast<int>(Isobar::lowest)] = kSchemeLimits.beta_lo;
  at.beta[static_cast<int>(Isobar::highest)] = kSchemeLimits.beta_hi;
  at.beta[static_cast<int>(Isobar::critical)] = 1.0;
  at.beta[static_cast<int>(Isobar::saturation)] = 0.0;
  at.beta[static_cast<int>(Isobar::boundary)] = 0.0;
  at.beta[static_cast<int>(Isobar::none)] = 0.0;
  if constexpr (has_line(tb, Isobar::saturation)) {
    PK_AUS_T(ctx, theta, at.beta[static_cast<int>(Isobar::saturation)], a.p_sat);
  }
  if constexpr (has_line(tb, Isobar::boundary)) {
    BETAL_AUS_THETA(theta, at.beta[static_cast<int>(Isobar::boundary)]);
  }
  return at;
}

// The property of a property task (8: volume, 64: entropy, 512: enthalpy)
// by the routine of sub-region n (1 ... 4) at theta and beta: the reduced
// value and the value in engineering units. Sub-regions 3 and 4 find the
// volume over their volume brackets. A search that gives up leaves `value`
// unwritten.
void subregion_property(CallContext& ctx, int n, int task, double theta, double beta,
                        double& reduced, double& value);

// Runs after the range checks of the task have passed.
void property_task(CallContext& ctx, StateArgs& a, int task);

}  // namespace vaporcalc::ifc67
