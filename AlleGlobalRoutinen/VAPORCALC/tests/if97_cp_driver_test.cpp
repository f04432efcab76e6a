// The IF97 heat-capacity driver in bar and degC: verification values through
// B_CP, the range and region edges, and the region cache.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <cmath>

#include "if97/cp_driver.hpp"
#include "if97/region3.hpp"
#include "if97/regions_1_2_5.hpp"
#include "if97/saturation_line.hpp"

namespace vaporcalc::if97 {
namespace {

double b_cp(double bar, double celsius) {
  double cp = -1.0;
  B_CP(bar, celsius, cp);
  return cp;
}

struct CpCase {
  double bar;
  double celsius;
  double cp;
  double rel_tol;
};

class HeatCapacity : public ::testing::TestWithParam<CpCase> {};

TEST_P(HeatCapacity, ReproducesVerificationValuesInBarAndCelsius) {
  const CpCase c = GetParam();
  EXPECT_NEAR(b_cp(c.bar, c.celsius), c.cp, c.cp * c.rel_tol) << c.bar << " bar, " << c.celsius;
}

// The published states of regions 1, 2, 5 (first edition) and 3, with the
// region-3 pressures as printed (nine digits; see the region-3 tests).
INSTANTIATE_TEST_SUITE_P(
    Verification, HeatCapacity,
    ::testing::Values(CpCase{30.0, 26.85, 4.17301218, 6e-9}, CpCase{800.0, 26.85, 4.01008987, 6e-9},
                      CpCase{30.0, 226.85, 4.65580682, 6e-9}, CpCase{0.035, 26.85, 1.91300162, 6e-9},
                      CpCase{0.035, 426.85, 2.08141274, 6e-9}, CpCase{300.0, 426.85, 10.3505092, 6e-9},
                      CpCase{5.0, 1226.85, 2.61610228, 6e-9}, CpCase{80.0, 1226.85, 2.64453866, 6e-9},
                      CpCase{80.0, 1726.85, 2.85306750, 6e-9},
                      CpCase{255.837018, 376.85, 13.8935717, 1e-8},
                      CpCase{222.930643, 376.85, 44.6579342, 1e-7},
                      CpCase{783.095639, 476.85, 6.34165359, 1e-8}),
    [](const ::testing::TestParamInfo<HeatCapacity::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("p", c.bar, "bar_t", c.celsius, "C");
    });

// cp of a region routine at the state of (bar, degC), for comparison with
// what the driver returns.
double region_cp(int region, double bar, double celsius) {
  const double p = bar * 0.1;
  const double T = celsius + 273.15;
  double cp = 0.0;
  switch (region) {
    case 1: SUB_CPPT1N(cp, p, T); break;
    case 2: SUB_CPPT2N(cp, p, T); break;
    case 5: SUB_CPPT5N(cp, p, T); break;
    case 3: {
      double v = 0.0;
      SUB_VPT3N(v, p, T);
      SUB_CPVT3N(cp, v, T);
      break;
    }
    default: break;
  }
  return cp;
}

struct EdgeCase {
  double bar;
  double celsius;
  int region;  // 0: outside the range, cp = 0.0
};

class RangeAndRegionEdges : public ::testing::TestWithParam<EdgeCase> {};

// A call far from every case first, so that the region cache decides nothing.
void forget_the_last_state() { b_cp(1.0, 20.0); }

TEST_P(RangeAndRegionEdges, ChoosesTheRegionOrNothing) {
  const EdgeCase c = GetParam();
  forget_the_last_state();
  const double cp = b_cp(c.bar, c.celsius);
  if (c.region == 0) {
    EXPECT_EQ(cp, 0.0) << c.bar << " bar, " << c.celsius;
  } else {
    EXPECT_EQ(cp, region_cp(c.region, c.bar, c.celsius)) << c.bar << " bar, " << c.celsius;
    EXPECT_GT(cp, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RangeAndRegionEdges,
    ::testing::Values(EdgeCase{0.005, 100.0, 2}, EdgeCase{0.0049999, 100.0, 0},
                      EdgeCase{1000.0, 100.0, 1}, EdgeCase{1000.0001, 100.0, 0},
                      EdgeCase{1.0, 0.0, 1}, EdgeCase{1.0, -0.01, 0},
                      EdgeCase{1.0, 2000.0, 5}, EdgeCase{1.0, 2000.01, 0},
                      EdgeCase{100.0, 1000.0, 5}, EdgeCase{100.000001, 1000.0, 0},
                      EdgeCase{1000.0, 800.0, 2}, EdgeCase{0.005, 800.0, 2},
                      EdgeCase{100.0, 800.01, 5}, EdgeCase{100.01, 800.01, 0},
                      EdgeCase{0.005, 800.01, 5}, EdgeCase{NAN, 100.0, 0},
                      EdgeCase{1.0, NAN, 0}, EdgeCase{INFINITY, 100.0, 0},
                      EdgeCase{1.0, -INFINITY, 0},
                      // The end of B23 at 863.15 K (100 MPa): 0.05 K below it the
                      // highest pressure is above B23 (99.97 MPa there), region 3;
                      // 0.05 K above it region 2.
                      EdgeCase{1000.0, 589.95, 3}, EdgeCase{1000.0, 590.05, 2}),
    [](const ::testing::TestParamInfo<RangeAndRegionEdges::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("p", c.bar, "bar_t", c.celsius, "C");
    });

TEST(RegionChoice, SaturationPressureIsRegion1AndTheB23PressureRegion2) {
  for (double T : {300.0, 450.0, 623.15}) {
    double psat = 0.0;
    SUB_PSATTN(psat, T);
    Region region = -1;
    REGSOPT(psat, T, region);
    EXPECT_EQ(region, 1) << T;
    REGSOPT(std::nextafter(psat, 0.0), T, region);  // closer than the cache: still 1
    EXPECT_EQ(region, 1) << T;
    REGSOPT(psat * (1.0 - 1e-5), T - 1e-5, region);
    EXPECT_EQ(region, 2) << T;
  }
  for (double T : {623.16, 700.0, 850.0}) {
    double p23 = 0.0;
    SUB_FB23(p23, T);
    Region region = -1;
    REGSOPT(p23, T, region);
    EXPECT_EQ(region, 2) << T;
    REGSOPT(p23 * (1.0 + 1e-5), T - 1e-5, region);
    EXPECT_EQ(region, 3) << T;
  }
}

TEST(RegionChoice, TemperatureBands) {
  struct {
    double p, T;
    Region region;
  } const cases[] = {{50.0, 623.15, 1}, {50.0, 623.1501, 3}, {100.0, 860.0, 3},
                     {100.0, 863.15, 2}, {100.0, 863.1501, 2}, {100.0, 1073.15, 2},
                     {10.0, 1073.1501, 5}, {10.0000001, 1073.1501, 0}, {0.0005, 2273.15, 5}};
  for (const auto& c : cases) {
    forget_the_last_state();
    Region region = -1;
    REGSOPT(c.p, c.T, region);
    EXPECT_EQ(region, c.region) << c.p << " MPa, " << c.T << " K";
  }
}

TEST(RegionChoice, CacheGivesTheFirstCallsRegionAcrossTheSaturationLine) {
  const double celsius = 226.85;
  double psat = 0.0;
  SUB_PSATTN(psat, celsius + 273.15);
  const double psat_bar = psat * 10.0;
  const double below = psat_bar - 1e-6;
  const double above = psat_bar + 1e-6;
  EXPECT_EQ(b_cp(below, celsius), region_cp(2, below, celsius));
  EXPECT_EQ(b_cp(above, celsius), region_cp(2, above, celsius));  // vapour, from the cache
  // From the other side the first call is liquid and so is the second.
  b_cp(1.0, 20.0);
  EXPECT_EQ(b_cp(above, celsius), region_cp(1, above, celsius));
  EXPECT_EQ(b_cp(below, celsius), region_cp(1, below, celsius));
}

TEST(RegionChoice, RegionOutsideTheRangeIsCachedToo) {
  Region region = -1;
  REGSOPT(200.0, 500.0, region);
  EXPECT_EQ(region, 0);
  REGSOPT(200.0 - 5e-7, 500.0, region);
  EXPECT_EQ(region, 0);
}

// The cache decides before the range test: within 1e-6 of the last call a
// state beyond a limit keeps the region of a state inside, and a state
// inside keeps the 0 of a state beyond.
TEST(RegionChoice, CacheIsConsultedBeforeTheRangeTest) {
  struct {
    double p, T;
    Region region;
  } const pairs[][2] = {
      {{100.0, 300.0, 1}, {100.0000005, 300.0, 1}},
      {{100.0000008, 300.0, 0}, {100.0000002, 300.0, 0}},
      {{1.0, 273.15, 1}, {1.0, 273.1499995, 1}},
      {{1.0, 273.1499992, 0}, {1.0, 273.1499998, 0}},
      {{10.0, 1500.0, 5}, {10.0000005, 1500.0, 5}},
  };
  for (const auto& pair : pairs) {
    forget_the_last_state();
    for (const auto& call : pair) {
      Region region = -1;
      REGSOPT(call.p, call.T, region);
      EXPECT_EQ(region, call.region) << call.p << " MPa, " << call.T << " K";
    }
  }
}

TEST(Dispatch, RegionZeroOnEntryIsChosenAndWrittenBack) {
  double cp = -1.0;
  Region region = 0;
  SUB_CPPT(cp, 3.0, 300.0, region);
  EXPECT_EQ(region, 1);
  EXPECT_NEAR(cp, 4.17301218, 4.17301218 * 6e-9);
  double v = -1.0;
  region = 0;
  SUB_VPT(v, 0.0035, 700.0, region);
  EXPECT_EQ(region, 2);
  EXPECT_NEAR(v, 92.3015898, 92.3015898 * 6e-9);
  region = 0;
  SUB_VPT(v, 78.3095639, 750.0, region);
  EXPECT_EQ(region, 3);
  EXPECT_NEAR(v, 0.002, 1e-11);
  region = 0;
  SUB_VPT(v, 0.5, 1500.0, region);
  EXPECT_EQ(region, 5);
  EXPECT_NEAR(v, 1.38455354, 1.38455354 * 6e-9);
}

TEST(Dispatch, NothingIsWrittenOutsideTheRange) {
  double cp = -1.0;
  double v = -1.0;
  Region region = 0;
  SUB_CPPT(cp, 200.0, 300.0, region);
  EXPECT_EQ(region, 0);
  EXPECT_EQ(cp, -1.0);
  SUB_VPT(v, 20.0, 3000.0, region);
  EXPECT_EQ(region, 0);
  EXPECT_EQ(v, -1.0);
}

TEST(HeatCapacity, IsFiniteAndPositiveOverTheWholeRange) {
  // Pressures and temperatures across every region and boundary, the
  // critical point included.
  int points = 0;
  for (double celsius = 0.0; celsius <= 2000.0;
       celsius += celsius >= 300.0 && celsius <= 500.0 ? 0.37 : 7.3) {  // fine in region 3
    for (double bar = 0.005; bar <= 1000.0; bar *= 1.07) {
      const double cp = b_cp(bar, celsius);
      ++points;
      const bool outside = celsius > 800.0 && bar > 100.0;
      if (outside) {
        EXPECT_EQ(cp, 0.0) << bar << " bar, " << celsius;
      } else {
        EXPECT_TRUE(std::isfinite(cp) && cp > 0.0) << cp << " at " << bar << " bar, " << celsius;
      }
    }
  }
  EXPECT_GT(points, 10000);
  const double at_critical_point = b_cp(220.64, 373.946);
  EXPECT_TRUE(std::isfinite(at_critical_point) && at_critical_point > 100.0) << at_critical_point;
}

}  // namespace
}  // namespace vaporcalc::if97
