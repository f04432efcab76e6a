// The relief coefficients after the isentropic exponent: outflow function,
// the coefficient derived from it, the diagram value and their failure
// rules, on a working copy filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "relief/outflow_function.hpp"
#include "relief_step.hpp"

namespace vaporcalc {
namespace {

std::string text(const Text80& t) { return std::string(t.begin(), t.end()); }

// Superheated steam at 300 degC and 10 bar with a given exponent; the
// relief fields hold recognisable old values.
SteamWorkingCopy steam_state(double kappa, double p = 10.0, double t = 300.0,
                             std::int32_t phase_no = 3) {
  SteamWorkingCopy w{};
  alle::blank(w.state.msg_de);
  alle::blank(w.state.msg_en);
  alle::blank(w.bx_msg_de);
  alle::blank(w.bx_msg_en);
  w.state.t = t;
  w.state.p = p;
  w.state.v = 0.2579;
  w.state.phase_no = phase_no;
  w.kappa = kappa;
  w.psi = w.pmc_psi = w.pmc = -7.0f;
  return w;
}

TEST(ReliefCoefficients, OutflowFunctionAtOneBarAndBothCoefficients) {
  SteamWorkingCopy w = steam_state(1.3);
  relief_coefficients(w, 3);
  EXPECT_NEAR(w.psi, 0.47183f, 5e-6f);
  // 0.6211 sqrt(V P_ABS) / PSI in double, stored as float.
  EXPECT_EQ(w.pmc_psi, static_cast<float>(0.6211 * std::sqrt(0.2579 * 10.0) /
                                          static_cast<double>(w.psi)));
  EXPECT_NEAR(w.pmc, 2.12f, 1e-6f);
  EXPECT_EQ(w.kappa, 1.3);
  EXPECT_EQ(text(w.state.msg_de), std::string(80, ' '));
}

TEST(ReliefCoefficients, NegativeExponentGivesZerosWithoutMessage) {
  for (int mode : {1, 3, 99}) {
    SteamWorkingCopy w = steam_state(-0.5);
    relief_coefficients(w, mode);
    EXPECT_EQ(w.psi, 0.0f);
    EXPECT_EQ(w.pmc_psi, 0.0f);
    EXPECT_EQ(w.pmc, 0.0f);
    EXPECT_EQ(w.kappa, -0.5);
  }
}

TEST(ReliefCoefficients, ExponentChangedByTheOutflowFunctionDoesNotReachKappa) {
  SteamWorkingCopy w = steam_state(1.0);
  relief_coefficients(w, 3);
  EXPECT_EQ(w.kappa, 1.0);
  EXPECT_NEAR(w.psi, 0.42904f, 5e-6f);  // the value of 1.001
}

TEST(ReliefCoefficients, DiagramMessageZeroesTheCoefficientAndStaysPrivate) {
  // 500 bar lies beyond the diagram. Modes 1, 2 and 3 keep the outflow
  // function and the coefficient from it; mode 99 zeroes all three.
  for (int mode : {1, 2, 3, 99}) {
    SteamWorkingCopy w = steam_state(1.3, 500.0, 600.0);
    relief_coefficients(w, mode);
    EXPECT_EQ(w.pmc, 0.0f) << mode;
    if (mode == 99) {
      EXPECT_EQ(w.psi, 0.0f);
      EXPECT_EQ(w.pmc_psi, 0.0f);
    } else {
      EXPECT_NEAR(w.psi, 0.47183f, 5e-6f) << mode;
      EXPECT_GT(w.pmc_psi, 0.0f) << mode;
    }
    EXPECT_EQ(text(w.state.msg_de), std::string(80, ' ')) << mode;
    EXPECT_EQ(text(w.state.msg_en), std::string(80, ' ')) << mode;
    EXPECT_NE(text(w.bx_msg_de), std::string(80, ' ')) << mode;
  }
}

TEST(ReliefCoefficients, SaturationTemperatureOfTheDiagramIsDropped) {
  SteamWorkingCopy w = steam_state(1.3, 10.0, 180.0, 2);
  relief_coefficients(w, 1);
  EXPECT_NEAR(w.pmc, 1.93f, 1e-6f);
  EXPECT_EQ(w.state.t, 180.0);
}

TEST(ReliefCoefficients, PhaseWithoutDiagramValueKeepsTheCoefficient) {
  SteamWorkingCopy w = steam_state(1.3, 10.0, 180.0, 4);
  relief_coefficients(w, 1);
  EXPECT_EQ(w.pmc, -7.0f);
  EXPECT_NEAR(w.psi, 0.47183f, 5e-6f);
}

}  // namespace
}  // namespace vaporcalc
