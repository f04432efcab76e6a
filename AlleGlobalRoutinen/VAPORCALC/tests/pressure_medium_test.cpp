// Pressure-medium coefficient from the digitised diagram.
#include <gtest/gtest.h>

#include "case_name.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "relief/outflow_function.hpp"
#include "relief/pressure_medium.hpp"

namespace vaporcalc::relief {
namespace {

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

const std::string kRangeDe = "01ERROR > Diagrammgrenzen \x81" "berschritten";
const std::string kRangeEn = "02ERROR > Diagrammgrenzen \x81" "berschritten";
const std::string kSuperheatDe =
    "01ERROR > F\xFC" "r \xDC" "berhitzten Dampf Druck/Temperatur zu niedrig";
const std::string kSuperheatEn =
    "02ERROR > F\xFC" "r \xDC" "berhitzten Dampf Druck/Temperatur zu niedrig";

enum class Outcome { value, range, superheat };

struct DiagramCase {
  float p;
  double t_celsius;
  std::int32_t phase_no;
  Outcome outcome;
  float pmc;  // expected coefficient (for Outcome::value)
  float tolerance;
};

// One call as the relief step makes it: back pressure 1 bar, kappa 1.3, the
// absolute temperature as a float, a recognisable old PMC and old messages.
struct Call {
  Text80 de = alle::make_text<80>("old german");
  Text80 en = alle::make_text<80>("old english");
  float p_back = 1.0f;
  float kappa = 1.3f;
  float t_abs = 0.0f;
  float pmc = -7.0f;

  void run(float p, double t_celsius, std::int32_t phase_no) {
    t_abs = static_cast<float>(t_celsius + 273.15);
    B_X(de, en, p, p_back, kappa, t_abs, phase_no, pmc);
  }
};

class Diagram : public ::testing::TestWithParam<DiagramCase> {};

TEST_P(Diagram, CoefficientOrMessage) {
  const DiagramCase c = GetParam();
  Call call;
  call.run(c.p, c.t_celsius, c.phase_no);
  const float t_abs_in = static_cast<float>(c.t_celsius + 273.15);
  switch (c.outcome) {
    case Outcome::value:
      EXPECT_NEAR(call.pmc, c.pmc, c.tolerance);
      EXPECT_EQ(text(call.de), pad80("old german"));  // never blanked
      EXPECT_EQ(text(call.en), pad80("old english"));
      break;
    case Outcome::range:
    case Outcome::superheat: {
      const bool range = c.outcome == Outcome::range;
      EXPECT_EQ(text(call.de), pad80(range ? kRangeDe : kSuperheatDe));
      EXPECT_EQ(text(call.en), pad80(range ? kRangeEn : kSuperheatEn));
      EXPECT_EQ(call.pmc, -7.0f);
      EXPECT_EQ(call.t_abs, t_abs_in);
      break;
    }
  }
  if (c.phase_no != 2) {
    EXPECT_EQ(call.t_abs, t_abs_in);
  }
  EXPECT_EQ(call.kappa, 1.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Diagram,
    ::testing::Values(
        DiagramCase{10.0f, 300.0, 3, Outcome::value, 2.12f, 1e-6f},     // grid point
        DiagramCase{10.0f, 180.0, 2, Outcome::value, 1.93f, 1e-6f},     // saturated curve
        DiagramCase{220.0f, 400.0, 2, Outcome::value, 1.52f, 1e-6f},    // last saturated point
        DiagramCase{221.0f, 500.0, 2, Outcome::range, 0.0f, 0.0f},      // saturated above 220 bar
        DiagramCase{221.0f, 500.0, 6, Outcome::value, 1.466f, 1e-3f},   // toward the zero at 250
        DiagramCase{221.0f, 449.9, 6, Outcome::range, 0.0f, 0.0f},      // above 220 bar from 450
        DiagramCase{300.0f, 500.0, 3, Outcome::value, 2.09f, 2e-6f},
        DiagramCase{300.0f, 440.0, 3, Outcome::range, 0.0f, 0.0f},
        DiagramCase{10.0f, 150.0, 3, Outcome::superheat, 0.0f, 0.0f},   // ts = 179.88
        DiagramCase{10.0f, 178.9, 3, Outcome::value, 1.93f, 1e-6f},     // within 1 K of ts
        DiagramCase{10.0f, 650.99, 3, Outcome::value, 2.7518f, 1e-4f},  // fraction 50.99/50
        DiagramCase{10.0f, 651.0, 3, Outcome::range, 0.0f, 0.0f},
        DiagramCase{1.5f, 200.0, 3, Outcome::value, 1.9994f, 1e-4f},    // low-pressure correction
        DiagramCase{1.2f, 300.0, 3, Outcome::value, 2.7494f, 1e-4f},  // 2.14 * psi ratio 1.28476
        DiagramCase{1.19f, 300.0, 3, Outcome::range, 0.0f, 0.0f},
        DiagramCase{1.1f, 200.0, 3, Outcome::range, 0.0f, 0.0f},
        DiagramCase{400.0f, 650.0, 3, Outcome::value, 2.48f, 1e-6f},    // highest pressure
        DiagramCase{400.5f, 650.0, 3, Outcome::range, 0.0f, 0.0f},
        DiagramCase{10.0f, 200.0, 4, Outcome::value, -7.0f, 0.0f}),
    [](const ::testing::TestParamInfo<Diagram::ParamType>& test) {
      const auto& c = test.param;
      return alle::testing::case_name("p", c.p, "bar_t", c.t_celsius, "C_phase", c.phase_no);
    });    // no coefficient

TEST(Diagram, SaturatedSteamTakesTheDiagramsSaturationTemperature) {
  Call call;
  call.run(10.0f, 180.0, 2);
  EXPECT_NEAR(call.t_abs, 179.88f + 273.15f, 1e-4f);
  call.run(220.0f, 400.0, 2);
  EXPECT_NEAR(call.t_abs, 373.69f + 273.15f, 1e-4f);
}

TEST(Diagram, LowPressureCorrectionScalesWhateverTheCoefficientHolds) {
  float psi_critical = 0.0f;
  float psi_actual = 0.0f;
  float kappa = 1.3f;
  B_PSI(1.5f, 0.0f, kappa, psi_critical);
  B_PSI(1.5f, 1.0f, kappa, psi_actual);
  Call call;
  call.run(1.5f, 200.0, 4);  // phase 4: no diagram value, only the factor
  EXPECT_NEAR(call.pmc, -7.0f * psi_critical / psi_actual, 1e-5f);
  EXPECT_EQ(text(call.de), pad80("old german"));
}

// The correction applies below 2 bar and not at 2 bar or above: both sides
// of the edge, with an exponent (1.67) for which the flow to 1 bar is below
// the critical ratio there, so that the factor is not 1 (at 1.3 the flow is
// critical from 1.83 bar up and the factor is 1 on both sides).
TEST(Diagram, LowPressureCorrectionBelowTwoBarOnly) {
  struct Case {
    float p;
    bool corrected;
  };
  for (const Case c : {Case{1.9f, true}, Case{1.99f, true}, Case{std::nextafter(2.0f, 0.0f), true},
                       Case{2.0f, false}, Case{2.01f, false}}) {
    float kappa = 1.67f;
    float psi_critical = 0.0f;
    float psi_actual = 0.0f;
    B_PSI(c.p, 0.0f, kappa, psi_critical);
    B_PSI(c.p, 1.0f, kappa, psi_actual);
    ASSERT_GT(psi_critical / psi_actual, 1.0001f) << c.p;
    Call call;
    call.kappa = 1.67f;
    call.run(c.p, 200.0, 4);  // phase 4: only the factor acts on the old value
    const float want = c.corrected ? static_cast<float>(-7.0 * psi_critical / psi_actual) : -7.0f;
    EXPECT_FLOAT_EQ(call.pmc, want) << c.p;
  }
}

TEST(Diagram, CorrectionHandsTheExponentToTheOutflowFunction) {
  Call call;
  call.kappa = 1.0f;  // the outflow function changes it to 1.001
  call.run(1.5f, 200.0, 3);
  EXPECT_EQ(call.kappa, 1.001f);
}

TEST(Diagram, WholeDegreesChooseTheTemperatureInterval) {
  // 300.5 degC has the whole degree 300, so it is interpolated in the
  // 250 ... 300 interval, slightly beyond its end: 2.12 + 0.11 * 0.5 / 50.
  Call call;
  call.run(10.0f, 300.5, 3);
  EXPECT_NEAR(call.pmc, 2.12f + 0.11f * 0.5f / 50.0f, 2e-6f);
}

TEST(Diagram, NumbersThatAreNotFiniteAreOutsideTheDiagram) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Input {
    float p;
    double t;
  };
  for (const Input in : {Input{std::numeric_limits<float>::quiet_NaN(), 300.0},
                         Input{10.0f, nan}, Input{10.0f, inf}, Input{10.0f, -inf},
                         Input{300.0f, 1e30}, Input{300.0f, 3e7}, Input{10.0f, -3e7}}) {
    for (std::int32_t phase : {2, 3, 6}) {
      Call call;
      call.run(in.p, in.t, phase);
      EXPECT_EQ(text(call.de), pad80(kRangeDe)) << in.p << " " << in.t << " phase " << phase;
      EXPECT_EQ(call.pmc, -7.0f);
    }
  }
}

}  // namespace
}  // namespace vaporcalc::relief
