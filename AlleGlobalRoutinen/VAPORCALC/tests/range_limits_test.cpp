// Every range and region limit exactly at the limit and one ulp to either
// side: the region choice of the heat-capacity engine, the range checks of
// the IFC-67 state driver and the limits of the pressure-medium diagram.
// An inclusive limit made exclusive (or the other way round), or a limit
// moved by a digit, fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "call_context_support.hpp"
#include "if97_lines.hpp"
#include "if97/cp_driver.hpp"
#include "if97/saturation_line.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/range_checks.hpp"
#include "ifc67/state_driver.hpp"
#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/task_word.hpp"
#include "relief/pressure_medium.hpp"
#include "relief/pressure_medium_diagram.hpp"

namespace vaporcalc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The region of (p, T), with the choice's memory of the last state first
// moved far away (a call within 1e-6 of the last one takes its region).
if97::Region region_at(double p, double T) {
  if97::Region region = -1;
  if97::REGSOPT(50.0, 400.0, region);
  region = -1;
  if97::REGSOPT(p, T, region);
  return region;
}

struct RegionLimit {
  const char* name;
  double p;  // MPa
  double T;  // K
  bool in_pressure;  // the limit lies in p (else in T)
  if97::Region below, at, above;
};

using if97_lines::b23;
using if97_lines::psat;

TEST(RegionChoiceLimits, AtEachLimitAndOneUlpEitherSide) {
  const RegionLimit limits[] = {
      {"lowest pressure", 0.0005, 400.0, true, 0, 2, 2},
      {"highest pressure", 100.0, 400.0, true, 1, 1, 0},
      {"lowest temperature", 1.0, 273.15, false, 0, 1, 1},
      {"highest temperature", 1.0, 2273.15, false, 5, 5, 0},
      {"saturation line at 500 K", psat(500.0), 500.0, true, 2, 1, 1},
      {"regions 1 and 3 at 623.15 K", 50.0, 623.15, false, 1, 1, 3},
      {"boundary between regions 2 and 3 at 700 K", b23(700.0), 700.0, true, 2, 2, 3},
      {"regions 2 and 5 at 1073.15 K", 5.0, 1073.15, false, 2, 2, 5},
      {"region 2 and nothing at 1073.15 K above 10 MPa", 50.0, 1073.15, false, 2, 2, 0},
      {"highest pressure of region 5", 10.0, 1500.0, true, 5, 5, 0},
  };
  for (const RegionLimit& c : limits) {
    SCOPED_TRACE(c.name);
    const double limit = c.in_pressure ? c.p : c.T;
    const double down = std::nextafter(limit, -kInf);
    const double up = std::nextafter(limit, kInf);
    EXPECT_EQ(region_at(c.in_pressure ? down : c.p, c.in_pressure ? c.T : down), c.below);
    EXPECT_EQ(region_at(c.p, c.T), c.at);
    EXPECT_EQ(region_at(c.in_pressure ? up : c.p, c.in_pressure ? c.T : up), c.above);
  }
}

// The boundary between regions 2 and 3 reaches the highest pressure of the
// range at 863.1499999999929 K, where the band that reads it ends (863.15
// K): at 100 MPa region 3 holds up to there, region 2 from there on.
TEST(RegionChoiceLimits, TheBoundaryBetween2And3EndsAtTheHighestPressure) {
  EXPECT_NEAR(b23(863.15), 100.0, 1e-9);
  for (double T : {860.0, 863.1, 863.149, 863.14999}) EXPECT_EQ(region_at(100.0, T), 3) << T;
  for (double T : {863.15, std::nextafter(863.15, kInf), 863.16}) {
    EXPECT_EQ(region_at(100.0, T), 2) << T;
  }
}

// The range checks of the state driver: the limits belong to the range.
using Check = void (*)(const double&, Text80&, Text80&);
bool writes_message(Check check, double value) {
  const Text80 blank = alle::make_text<80>("");
  Text80 de = blank;
  Text80 en = blank;
  check(value, de, en);
  EXPECT_EQ(de == blank, en == blank) << value;
  return !(de == blank);
}

TEST(RangeCheckLimits, LimitsBelongToTheRange) {
  const struct {
    const char* name;
    Check check;
    double lo, hi;
  } checks[] = {{"temperature", ifc67::KONTROLLE_T, ifc67::kCheckTminC, ifc67::kCheckTmaxC},
                {"pressure", ifc67::KONTROLLE_P, ifc67::kCheckPminBar, ifc67::kCheckPmaxBar},
                {"dryness", ifc67::KONTROLLE_X, 0.0, 1.0}};
  for (const auto& c : checks) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(writes_message(c.check, std::nextafter(c.lo, -kInf)));
    EXPECT_FALSE(writes_message(c.check, c.lo));
    EXPECT_FALSE(writes_message(c.check, std::nextafter(c.lo, kInf)));
    EXPECT_FALSE(writes_message(c.check, std::nextafter(c.hi, -kInf)));
    EXPECT_FALSE(writes_message(c.check, c.hi));
    EXPECT_TRUE(writes_message(c.check, std::nextafter(c.hi, kInf)));
  }
  // The limits the messages print: 1 to 790 degC, 0.006 to 780 bar.
  EXPECT_EQ(ifc67::kCheckTminC, 1.0);
  EXPECT_EQ(ifc67::kCheckTmaxC, 790.0);
  EXPECT_EQ(ifc67::kCheckPminBar, 0.006);
  EXPECT_EQ(ifc67::kCheckPmaxBar, 780.0);
}

// The limits of the region scheme end the inverse searches: from volume
// and temperature the pressure is found from 0.003 to 890 bar (at 300 degC,
// steam of 0.00301 bar and compressed water of 889.9 bar are found, 0.00299
// and 890.1 bar lie in no band); from pressure and enthalpy the temperature
// from 0.05 to 795 degC (at 10 bar: 0.06 and 794.9 degC found, 0.04 and
// 795.1 degC not).
StateArgs driver_call(std::int32_t task, double t, double p, double v, double h) {
  StateArgs a{};
  a.task = task;
  a.t = t;
  a.p = p;
  a.x = 0.0;
  a.v = v;
  a.h = h;
  ifc67::B_ZUSTAND(fresh(), a);
  return a;
}
bool found(const StateArgs& a) { return a.msg_de == alle::make_text<80>(""); }

TEST(SchemeLimits, InverseSearchesEndAtTheSchemesLimits) {
  using ifc67::beta_from_bar;
  using ifc67::theta_from_celsius;
  const double theta = theta_from_celsius(300.0);
  struct VolumeCase {
    double bar;
    bool water;
    bool inside;
  };
  for (const VolumeCase c : {VolumeCase{0.00301, false, true}, VolumeCase{0.00299, false, false},
                             VolumeCase{889.9, true, true}, VolumeCase{890.1, true, false}}) {
    SCOPED_TRACE(c.bar);
    const double beta = beta_from_bar(c.bar);
    const double chi = c.water ? ifc67::U1::F1(theta, beta) : ifc67::U2::F1(fresh(), theta, beta);
    const StateArgs a =
        driver_call(ifc67::kTaskPressureFromVolume, 300.0, -7.0, ifc67::volume_from_chi(chi), 0.0);
    EXPECT_EQ(found(a), c.inside);
    if (c.inside) {
      EXPECT_NEAR(a.p, c.bar, 1e-3 * c.bar);
    }
  }
  const double beta10 = beta_from_bar(10.0);
  struct EnthalpyCase {
    double celsius;
    bool inside;
  };
  for (const EnthalpyCase c : {EnthalpyCase{0.06, true}, EnthalpyCase{0.04, false},
                               EnthalpyCase{794.9, true}, EnthalpyCase{795.1, false}}) {
    SCOPED_TRACE(c.celsius);
    const double th = theta_from_celsius(c.celsius);
    const double eps = c.celsius < 100.0 ? ifc67::U1::F3(th, beta10)
                                         : ifc67::U2::F3(fresh(), th, beta10);
    const StateArgs a = driver_call(ifc67::kTaskTemperatureFromEnthalpy, -7.0, 10.0, 0.0,
                                    ifc67::enthalpy_from_epsilon(eps));
    EXPECT_EQ(found(a), c.inside);
    if (c.inside) {
      EXPECT_NEAR(a.t, c.celsius, 0.01);
    }
  }
}

// The diagram's limits: 1.2 to 400 bar (inclusive); above 220 bar from
// 450 degC and for superheated steam only; up to 650 whole degrees (below
// 651 degC). The diagram compares its temperature t = T_ABS - 273.15 as a
// float, which reaches neither limit exactly.
bool outside_diagram(float p, float t_abs, std::int32_t phase) {
  Text80 de = alle::make_text<80>("");
  Text80 en = de;
  float kappa = 1.3f;
  float pmc = -1.0f;
  const float p_back = 1.0f;
  relief::B_X(de, en, p, p_back, kappa, t_abs, phase, pmc);
  return !(de == alle::make_text<80>(""));
}

// The two neighbouring absolute temperatures whose diagram temperatures lie
// just below and at or just above t: no float T_ABS gives 450 or 651 degC
// exactly, these are the closest states to either side.
struct Around {
  float below;
  float above;
};
Around t_abs_around(float t) {
  auto diagram_t = [](float a) {
    return static_cast<float>(static_cast<double>(a) - static_cast<double>(273.15f));
  };
  float a = static_cast<float>(static_cast<double>(t) + static_cast<double>(273.15f));
  while (diagram_t(a) >= t) a = std::nextafter(a, 0.0f);
  while (diagram_t(std::nextafter(a, 1e9f)) < t) a = std::nextafter(a, 1e9f);
  return {a, std::nextafter(a, 1e9f)};
}

TEST(DiagramLimits, AtEachLimitAndOneUlpEitherSide) {
  using relief::kDiagramP;
  const float t500 = 773.15f;
  const float lowest = kDiagramP.front();
  const float highest = kDiagramP.back();
  EXPECT_TRUE(outside_diagram(std::nextafter(lowest, 0.0f), t500, 3));
  EXPECT_FALSE(outside_diagram(lowest, t500, 3));
  EXPECT_FALSE(outside_diagram(std::nextafter(lowest, 1e9f), t500, 3));
  EXPECT_FALSE(outside_diagram(std::nextafter(highest, 0.0f), t500, 3));
  EXPECT_FALSE(outside_diagram(highest, t500, 3));
  EXPECT_TRUE(outside_diagram(std::nextafter(highest, 1e9f), t500, 3));
  // 220 bar: below 450 degC and for saturated steam the diagram ends there.
  const float critical = 220.0f;
  const float t400 = 673.15f;
  for (std::int32_t phase : {2, 3}) {
    EXPECT_FALSE(outside_diagram(std::nextafter(critical, 0.0f), t400, phase));
    EXPECT_FALSE(outside_diagram(critical, t400, phase));
    EXPECT_TRUE(outside_diagram(std::nextafter(critical, 1e9f), t400, phase));
  }
  const Around t450 = t_abs_around(450.0f);
  EXPECT_TRUE(outside_diagram(300.0f, t450.below, 3));
  EXPECT_FALSE(outside_diagram(300.0f, t450.above, 3));
  const Around t651 = t_abs_around(651.0f);
  EXPECT_FALSE(outside_diagram(10.0f, t651.below, 3));
  EXPECT_TRUE(outside_diagram(10.0f, t651.above, 3));
}

}  // namespace
}  // namespace vaporcalc
