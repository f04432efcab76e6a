// Next to the saturation line through the entry points: the isentropic
// exponent of the relief step and of B_ISEX1 against the exact exponent of
// the formulation, never non-positive or infinite as a result, and the
// round trips of modes 99 and 5 on both sides of the saturated-liquid and
// saturated-vapour enthalpies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ifc67_exact_exponent.hpp"
#include "vaporcalc.h"

namespace {

template <std::size_t N>
void blank(char (&field)[N]) {
  std::memset(field, ' ', N);
}

template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, N - 1);
}

STEAM_REC steam(double mode, double p_gauge, double t, double x, double h = 0.0) {
  STEAM_REC r;
  std::memset(&r, 0, sizeof r);
  blank(r.MSG_DE);
  blank(r.MSG_EN);
  blank(r.REGION_TEXT);
  blank(r.WET_TEXT);
  blank(r.PHASE_TEXT);
  r.MODE = mode;
  r.P_GAUGE = p_gauge;
  r.T = t;
  r.X = x;
  r.H = h;
  r.KAPPA = -123.0;
  return r;
}

struct Isex {
  int32_t result;
  double kappa;
  std::string de;
};

Isex isex(double t, double p, double x) {
  ISEX_REC r;
  std::memset(&r, 0, sizeof r);
  blank(r.MSG_DE);
  blank(r.MSG_EN);
  r.T = t;
  r.P = p;
  r.X = x;
  r.KAPPA = -123.0;
  const int32_t result = B_ISEX1(&r);
  return {result, r.KAPPA, text(r.MSG_DE)};
}

double saturation_pressure(double t) {
  STEAM_REC r = steam(10001.0, 0.0, t, 0.0);  // direct mode, task 1
  EXPECT_EQ(VAPORCALC(&r), 0);
  return r.P_SAT;
}

// The calls that gave a negative exponent, the exponent of the entropy jump
// between the phases, or the wrong phase. Expected: the exponent of the
// formulation (sub-region 2 for steam, 1 for water) within the one-sided
// difference, or, on the line, a positive finite exponent.
TEST(NextToTheSaturationLine, ReportedCallsGiveThePhysicalExponent) {
  const double p10 = saturation_pressure(10.0);
  const double steam10 = vaporcalc::ifc67_exact::kappa(2, 10.0, p10);
  EXPECT_NEAR(steam10, 1.33136, 1e-5);

  // Saturated liquid on the line at 20 and 14 degC: was -250.47 and -1078.
  for (double t : {20.0, 14.0}) {
    const Isex r = isex(t, saturation_pressure(t), 0.0);
    EXPECT_EQ(r.result, 0) << t;
    EXPECT_GT(r.kappa, 1.0) << t;
    EXPECT_TRUE(std::isfinite(r.kappa)) << t;
  }
  // Saturated vapour at 10 degC by mode 1 and B_ISEX1, and steam just below
  // the saturation pressure by mode 3: was 1.01099.
  STEAM_REC m1 = steam(1.0, 0.0, 10.0, 1.0);
  EXPECT_EQ(VAPORCALC(&m1), 0);
  EXPECT_NEAR(m1.KAPPA, steam10, 2e-3 * steam10);
  const Isex b = isex(10.0, 0.012269869, 1.0);
  EXPECT_EQ(b.result, 0);
  EXPECT_NEAR(b.kappa, steam10, 2e-3 * steam10);
  STEAM_REC m3 = steam(3.0, -0.9877485359, 10.0, 1.0);
  EXPECT_EQ(VAPORCALC(&m3), 0);
  const double exact3 = vaporcalc::ifc67_exact::kappa(2, 10.0, m3.P_ABS);
  EXPECT_NEAR(m3.KAPPA, exact3, 2e-3 * exact3);
  // Water 0.15 % above the saturation pressure at 17.5 degC: was the steam
  // exponent 1.33 of a pressure lowered into the steam.
  const double p_water = saturation_pressure(17.5) * 1.0015;
  const Isex w = isex(17.5, p_water, 1.0);
  EXPECT_EQ(w.result, 0);
  const double exact_water = vaporcalc::ifc67_exact::kappa(1, 17.5, p_water);
  EXPECT_NEAR(w.kappa, exact_water, 2e-3 * exact_water);
}

TEST(NextToTheSaturationLine, NoNonPositiveOrInfiniteExponentAsAResult) {
  // Modes 1 and 2 on the line, mode 3 and B_ISEX1 across the band, every
  // dryness fraction: a result of 0 comes with a positive finite KAPPA.
  auto check = [](int32_t result, double kappa, const char* what, double a, double x) {
    if (result != 0) return;
    EXPECT_TRUE(kappa > 0.0 && std::isfinite(kappa)) << what << " " << a << " " << x << ": " << kappa;
  };
  for (double x : {0.0, 0.5, 1.0}) {
    for (int i = 10; i <= 3740; i += i < 600 ? 1 : 10) {
      const double t = i / 10.0;
      STEAM_REC r = steam(1.0, 0.0, t, x);
      const int32_t res1 = VAPORCALC(&r);
      check(res1, r.KAPPA, "mode 1", t, x);
      const double p_sat = r.P_SAT;
      for (double f : {-0.0012, -0.0011, -0.001, -0.0005, 0.0005, 0.001, 0.0011, 0.0012}) {
        STEAM_REC m3 = steam(3.0, p_sat * (1.0 + f) - 1.0, t, x);
        const int32_t res3 = VAPORCALC(&m3);
        if (m3.PHASE_NO == 2 || m3.PHASE_NO == 3) check(res3, m3.KAPPA, "mode 3", t, x);
        const Isex b = isex(t, p_sat * (1.0 + f), x);
        check(b.result, b.kappa, "B_ISEX1", t, x);
      }
    }
    for (double p = 0.006; p <= 221.2; p *= 1.01) {
      STEAM_REC r = steam(2.0, p - 1.0, 0.0, x);
      const int32_t res2 = VAPORCALC(&r);
      check(res2, r.KAPPA, "mode 2", p, x);
    }
  }
}

// Saturated enthalpies at an absolute pressure below the critical pressure
// (mode 2 evaluates both phases at the saturation temperature).
bool saturated_enthalpies(double p, double& h_liq, double& h_vap) {
  STEAM_REC r = steam(2.0, p - 1.0, 0.0, 0.0);
  if (VAPORCALC(&r) != 0) return false;
  h_liq = r.H_LIQ;
  h_vap = r.H_VAP;
  return true;
}

// Pressures over the whole range and enthalpies on both sides of the
// saturated enthalpies (and, above the critical pressure, over the range).
struct EnthalpyCase {
  double p;
  double h;
};

std::vector<EnthalpyCase> enthalpy_cases() {
  std::vector<EnthalpyCase> cases;
  for (double p = 0.006; p <= 780.0; p *= 1.08) {
    double h_liq = 0.0;
    double h_vap = 0.0;
    if (saturated_enthalpies(p, h_liq, h_vap)) {
      for (double h_sat : {h_liq, h_vap})
        for (double d : {-5.0, -3.0, -1.0, -0.3, -0.01, 0.0, 0.01, 0.3, 1.0, 3.0, 5.0})
          cases.push_back({p, h_sat + d});
    } else {
      for (double h = 1500.0; h <= 2800.0; h += 50.0) cases.push_back({p, h});
    }
  }
  // Next to the critical point, where the enthalpy changes steeply with the
  // temperature.
  for (double p = 219.0; p <= 221.0; p += 1.0)
    for (double h = 1950.0; h <= 2250.0; h += 5.0) cases.push_back({p, h});
  return cases;
}

TEST(NextToTheSaturationLine, Mode99ReturnsTheGivenEnthalpyOrAMessage) {
  int successes = 0;
  for (const EnthalpyCase& c : enthalpy_cases()) {
    for (double x : {0.0, 0.5, 1.0}) {
      STEAM_REC r = steam(99.0, c.p - 1.0, 0.0, x, c.h);
      if (VAPORCALC(&r) != 0) {
        EXPECT_NE(text(r.MSG_DE), std::string(80, ' '));
        continue;
      }
      ++successes;
      EXPECT_LE(std::fabs(r.H - c.h), 1.0) << c.p << " bar, " << c.h << " kJ/kg, X " << x
                                           << ": T " << r.T << ", H " << r.H;
    }
  }
  EXPECT_GT(successes, 2000);
}

TEST(NextToTheSaturationLine, Mode99KeepsTheSideThatTheEnthalpySearchFound) {
  // Just above the saturated-vapour enthalpy at 1.01325 bar with X = 0: was
  // the liquid (H = 419.081); the mirror case with X = 1 was the vapour.
  STEAM_REC vapour = steam(99.0, 0.01325, 0.0, 0.0, 2676.018);
  EXPECT_EQ(VAPORCALC(&vapour), 0);
  EXPECT_NEAR(vapour.H, 2676.018, 0.05);
  EXPECT_EQ(vapour.X, 1.0);
  EXPECT_GT(vapour.T, vapour.T_SAT);
  EXPECT_EQ(text(vapour.PHASE_TEXT), "Sattdampf   ");
  EXPECT_EQ(std::string(vapour.WET_TEXT, 4), "JA  ");

  STEAM_REC water = steam(99.0, 0.01325, 0.0, 1.0, 419.0);
  EXPECT_EQ(VAPORCALC(&water), 0);
  EXPECT_NEAR(water.H, 419.0, 0.05);
  EXPECT_EQ(water.X, 0.0);
  EXPECT_LT(water.T, water.T_SAT);

  // Away from the band the caller's X comes back as given.
  STEAM_REC far = steam(99.0, 0.01325, 0.0, 0.25, 2800.0);
  EXPECT_EQ(VAPORCALC(&far), 0);
  EXPECT_EQ(far.X, 0.25);
  EXPECT_NEAR(far.H, 2800.0, 0.05);
}

TEST(NextToTheSaturationLine, Mode5TemperatureGivesTheEnthalpyWithinTheSearchTolerance) {
  // Mode 5 returns T (two-phase: T_SAT and X); the enthalpy of that state,
  // on the side of the line where T lies, is the given one within what the
  // temperature search's relative tolerance 1e-5 allows.
  int successes = 0;
  for (const EnthalpyCase& c : enthalpy_cases()) {
    STEAM_REC r = steam(5.0, c.p - 1.0, 0.0, 0.5, c.h);
    if (VAPORCALC(&r) != 0) continue;
    ++successes;
    // Below the critical pressure T above T_SAT is steam and below it water
    // (the dryness fraction comes back as given). Within the search
    // tolerance of T_SAT the state is the mixture by the returned X, or the
    // saturated phase found by a temperature search that started or ended
    // at T_SAT.
    const double step = 2e-5 * (r.T + 273.15);
    std::vector<double> dryness{r.X};
    if (c.p <= 221.2) {
      if (std::fabs(r.T - r.T_SAT) <= step) {
        dryness = {r.X, 0.0, 1.0};
      } else {
        dryness = {r.T > r.T_SAT ? 1.0 : 0.0};
      }
    }
    auto enthalpy_at = [&](double t, double x) {
      STEAM_REC h = steam(10512.0, c.p, t, x);  // direct mode, task 512
      EXPECT_EQ(VAPORCALC(&h), 0) << c.p << " " << t;
      return h.H;
    };
    double miss = 1e300;
    double tolerance = 0.0;
    for (double x : dryness) {
      const double h = enthalpy_at(r.T, x);
      if (std::fabs(h - c.h) < miss) {
        miss = std::fabs(h - c.h);
        tolerance = std::fabs(enthalpy_at(r.T + step, x) - h) + 1e-6;
      }
    }
    EXPECT_LE(miss, tolerance) << c.p << " bar, " << c.h << " kJ/kg: T " << r.T << ", X " << r.X;
  }
  EXPECT_GT(successes, 1000);
}

}  // namespace
