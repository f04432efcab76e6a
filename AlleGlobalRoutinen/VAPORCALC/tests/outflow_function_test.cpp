// Outflow function of nozzle flow.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include "relief/outflow_function.hpp"

namespace vaporcalc::relief {
namespace {

struct PsiCase {
  float p;
  float p_back;
  float kappa;
  float psi;
};

class OutflowFunction : public ::testing::TestWithParam<PsiCase> {};

TEST_P(OutflowFunction, PublishedValues) {
  const PsiCase c = GetParam();
  float kappa = c.kappa;
  float psi = -1.0f;
  B_PSI(c.p, c.p_back, kappa, psi);
  EXPECT_NEAR(psi, c.psi, 5e-6f) << c.p << " / " << c.p_back << " kappa " << c.kappa;
  EXPECT_EQ(kappa, c.kappa);  // only an exponent of exactly 1 is changed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutflowFunction,
    ::testing::Values(PsiCase{10.0f, 1.0f, 1.3f, 0.47183f},   // critical, r = 0.1
                      PsiCase{1.5f, 1.0f, 1.3f, 0.45545f},    // subcritical
                      PsiCase{2.0f, 1.0f, 1.4f, 0.48418f},    // r = 0.5 below r* = 0.5283
                      PsiCase{20.0f, 1.0f, 1.4f, 0.48418f},   // every smaller ratio alike
                      PsiCase{1.0f, 0.0f, 1.4f, 0.48418f},    // no back pressure: critical
                      PsiCase{1.0f, 1.0f, 1.3f, 0.01f},       // no flow
                      PsiCase{0.5f, 1.0f, 1.3f, 0.01f}),
    [](const ::testing::TestParamInfo<OutflowFunction::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("p", c.p, "bar_back", c.p_back, "bar_kappa", c.kappa);
    });     // reverse flow

TEST(OutflowFunction, SubcriticalBranchMeetsCriticalValueAtCriticalRatio) {
  // r* = 0.5283 for kappa = 1.4: just above it the subcritical formula must
  // give (nearly) the critical value, and less further up.
  float kappa = 1.4f;
  float at_critical = 0.0f;
  float above = 0.0f;
  float far_above = 0.0f;
  B_PSI(1.0f, 0.5284f, kappa, above);
  B_PSI(1.0f, 0.5f, kappa, at_critical);
  B_PSI(1.0f, 0.9f, kappa, far_above);
  EXPECT_NEAR(above, at_critical, 1e-5f);
  EXPECT_LT(above, at_critical);
  EXPECT_LT(far_above, above);
}

TEST(OutflowFunction, ExponentOfOneBecomesOnePointZeroZeroOneAndIsWrittenBack) {
  float kappa = 1.0f;
  float psi = 0.0f;
  B_PSI(10.0f, 1.0f, kappa, psi);
  EXPECT_EQ(kappa, 1.001f);
  EXPECT_NEAR(psi, 0.42904f, 5e-6f);
}

TEST(OutflowFunction, ExponentIsWrittenBackAlsoWithoutFlow) {
  float kappa = 1.0f;
  float psi = 0.0f;
  B_PSI(1.0f, 2.0f, kappa, psi);
  EXPECT_EQ(kappa, 1.001f);
  EXPECT_EQ(psi, 0.01f);
}

}  // namespace
}  // namespace vaporcalc::relief
