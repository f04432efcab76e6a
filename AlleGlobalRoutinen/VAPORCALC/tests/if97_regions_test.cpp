// IF97 regions 1, 2 and 5, saturation line and B23 boundary against the
// published verification values.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <cmath>

#include "if97/regions_1_2_5.hpp"
#include "if97/saturation_line.hpp"

namespace vaporcalc::if97 {
namespace {

using PtFunction = void (*)(double&, const double&, const double&);

struct GibbsCase {
  int region;
  double p;   // MPa
  double T;   // K
  double v;   // m3/kg
  double cp;  // kJ/(kg K)
};

// Published nine-digit values; a result is held to half a unit of the ninth
// digit (plus the rounding of the printed value).
constexpr double kNineDigits = 6e-9;

class GibbsRegion : public ::testing::TestWithParam<GibbsCase> {
 protected:
  static PtFunction cp_of(int region) {
    return region == 1 ? SUB_CPPT1N : region == 2 ? SUB_CPPT2N : SUB_CPPT5N;
  }
  static PtFunction v_of(int region) {
    return region == 1 ? SUB_VPT1N : region == 2 ? SUB_VPT2N : SUB_VPT5N;
  }
};

TEST_P(GibbsRegion, ReproducesVerificationValues) {
  const GibbsCase c = GetParam();
  double cp = 0.0;
  double v = 0.0;
  cp_of(c.region)(cp, c.p, c.T);
  v_of(c.region)(v, c.p, c.T);
  EXPECT_NEAR(cp, c.cp, c.cp * kNineDigits) << c.p << " MPa, " << c.T << " K";
  EXPECT_NEAR(v, c.v, c.v * kNineDigits) << c.p << " MPa, " << c.T << " K";
}

// Regions 1 and 2 of IAPWS-IF97, region 5 of its first edition (the later
// region-5 equation gives v = 1.38455090, cp = 2.61609445 at 0.5 MPa, 1500 K).
INSTANTIATE_TEST_SUITE_P(
    Verification, GibbsRegion,
    ::testing::Values(GibbsCase{1, 3.0, 300.0, 0.00100215168, 4.17301218},
                      GibbsCase{1, 80.0, 300.0, 0.000971180894, 4.01008987},
                      GibbsCase{1, 3.0, 500.0, 0.00120241800, 4.65580682},
                      GibbsCase{2, 0.0035, 300.0, 39.4913866, 1.91300162},
                      GibbsCase{2, 0.0035, 700.0, 92.3015898, 2.08141274},
                      GibbsCase{2, 30.0, 700.0, 0.00542946619, 10.3505092},
                      GibbsCase{5, 0.5, 1500.0, 1.38455354, 2.61610228},
                      GibbsCase{5, 8.0, 1500.0, 0.0865156616, 2.64453866},
                      GibbsCase{5, 8.0, 2000.0, 0.115743146, 2.85306750}),
    [](const ::testing::TestParamInfo<GibbsRegion::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("region", c.region, "p", c.p, "MPa_T", c.T, "K");
    });

TEST(GibbsRegion, AgreesWithDoublePrecisionEvaluationOfThePublishedTables) {
  // Twelve-digit values computed from the published coefficients.
  double cp = 0.0;
  SUB_CPPT1N(cp, 80.0, 300.0);
  EXPECT_NEAR(cp, 4.01008986965, 1e-10);
  SUB_CPPT2N(cp, 30.0, 700.0);
  EXPECT_NEAR(cp, 10.3505092082, 1e-9);
  double v = 0.0;
  SUB_VPT2N(v, 0.0035, 300.0);
  EXPECT_NEAR(v, 39.4913866378, 1e-9);
  SUB_VPT5N(v, 8.0, 1500.0);
  EXPECT_NEAR(v, 0.0865156615709, 1e-12);
}

TEST(If97SaturationLine, PressureAndTemperatureMatchVerificationValues) {
  struct {
    double T, p;
  } const cases[] = {{300.0, 0.00353658941}, {500.0, 2.63889776}, {600.0, 12.3443146}};
  for (const auto& c : cases) {
    double psat = 0.0;
    SUB_PSATTN(psat, c.T);
    EXPECT_NEAR(psat, c.p, c.p * kNineDigits) << c.T;
  }
  struct {
    double p, T;
  } const inverse[] = {{0.1, 372.755919}, {1.0, 453.035632}, {10.0, 584.149488}};
  for (const auto& c : inverse) {
    double t_sat = 0.0;
    SUB_TSATPN(t_sat, c.p);
    EXPECT_NEAR(t_sat, c.T, c.T * kNineDigits) << c.p;
  }
}

TEST(If97SaturationLine, TemperatureInvertsPressure) {
  for (double T = 274.0; T < 647.0; T += 7.3) {
    double psat = 0.0;
    double t_back = 0.0;
    SUB_PSATTN(psat, T);
    SUB_TSATPN(t_back, psat);
    EXPECT_NEAR(t_back, T, 1e-9 * T) << T;
  }
}

TEST(BoundaryB23, MatchesCheckPoint) {
  double p = 0.0;
  SUB_FB23(p, 623.15);
  EXPECT_NEAR(p, 16.5291642526, 1e-9);
}

}  // namespace
}  // namespace vaporcalc::if97
