// The digitised pressure-medium diagram against a second source: the
// coefficient 0.6211 sqrt(p v)/psi that the relief step forms from the
// library's own volume and isentropic exponent at each cell's state
// (PMC_PSI), its saturated-steam curve against the same coefficient with
// the exponent of dry saturated steam, its saturation temperatures against
// the IFC-67 saturation line, and its course and bend along every row and
// column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "relief/pressure_medium_diagram.hpp"
#include "vaporcalc.h"

namespace vaporcalc::relief {
namespace {

struct Coefficients {
  double pmc_psi;
  double pmc;  // the diagram's, with the correction below 2 bar
  double t_sat;
  double v;
};

// Mode 3 (superheated steam at p, t) or mode 2 (saturated steam at p).
Coefficients at_state(double p_abs, double t, bool saturated) {
  STEAM_REC r{};
  r.MODE = saturated ? 2.0 : 3.0;
  r.P_GAUGE = p_abs - 1.0;
  r.T = t;
  r.X = 1.0;
  EXPECT_EQ(VAPORCALC(&r), 0) << p_abs << " bar, " << t << " degC";
  return {r.PMC_PSI, r.PMC, r.T_SAT, r.V};
}

constexpr float kCritical = 220.0f;  // bar: above it the diagram starts at 450 degC

// A cell whose state is steam that the diagram answers for: superheated by
// more than 1 K below the critical pressure, from 450 degC above it. The
// other cells only fill the grid for the interpolation.
struct Cell {
  std::size_t j;  // temperature row
  std::size_t i;  // pressure column
  double superheat;
};
bool is_steam(std::size_t j, std::size_t i, double& superheat) {
  const double t = kDiagramTt[j];
  if (kDiagramXt[j][i] == 0.0f) return false;
  if (kDiagramP[i] > kCritical) {
    superheat = 1e9;
    return t >= 450.0;
  }
  superheat = t - kDiagramTs[i];
  return superheat > 1.0;
}

std::string where(std::size_t j, std::size_t i) {
  return std::to_string(kDiagramTt[j]) + " degC, " + std::to_string(kDiagramP[i]) + " bar";
}

// Relative departure of the diagram from 0.6211 sqrt(p v)/psi, bounded per
// part of the diagram by about 1.1 times the largest departure measured in
// it: up to 100 bar and 35 K or more above saturation the diagram follows
// the formula to its reading accuracy (0.47 %), from 150 to 220 bar there to
// 0.96 %; nearer the saturation line it lies up to 6.7 % above it; above the
// critical pressure 1.38 % at 450 degC and 0.79 % from 500 degC.
double bound_for(double p, double t, double superheat) {
  if (p > kCritical) return t < 500.0 ? 0.015 : 0.0087;
  if (superheat < 35.0) return 0.074;
  return p <= 100.0 ? 0.0052 : 0.0106;
}

TEST(PressureMediumDiagram, SuperheatedCellsFollowTheOutflowFunction) {
  int compared = 0;
  for (std::size_t j = 0; j < kDiagramTt.size(); ++j) {
    for (std::size_t i = 0; i < kDiagramP.size(); ++i) {
      double superheat = 0.0;
      if (!is_steam(j, i, superheat)) continue;
      const double p = kDiagramP[i];
      const double t = kDiagramTt[j];
      const Coefficients c = at_state(p, t, false);
      // At the grid state the diagram gives its cell; below 2 bar with the
      // outflow correction that PMC_PSI has too.
      if (p >= 2.0) {
        EXPECT_NEAR(c.pmc, kDiagramXt[j][i], 1e-4) << where(j, i);
      }
      const double cell = p >= 2.0 ? kDiagramXt[j][i] : c.pmc;
      EXPECT_LE(std::abs(cell / c.pmc_psi - 1.0), bound_for(p, t, superheat)) << where(j, i);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 122);
}

// The saturated-steam curve is the coefficient of dry saturated steam with
// the exponent 1.135 (Zeuner's kappa = 1.035 + 0.1 x at x = 1), from the
// library's own saturated-vapour volume: 0.6211 sqrt(p v'')/psi(1.135),
// psi of critical flow. From 2 to 20 bar it follows that to 0.45 %; above,
// it lies higher the nearer the critical point (0.8 % at 30 bar, 21 % at
// 220 bar). The 1.2 bar cell is the 2 bar one. Its saturation temperatures
// are the IFC-67 saturation line's, to the two decimals printed.
TEST(PressureMediumDiagram, SaturatedCurve) {
  const double k = 1.135;
  const double psi = std::sqrt(k / (k + 1.0)) * std::pow(2.0 / (k + 1.0), 1.0 / (k - 1.0));
  double previous = 0.0;
  for (std::size_t i = 0; i < kDiagramTs.size(); ++i) {
    const double p = kDiagramP[i];
    const Coefficients c = at_state(p, 0.0, true);
    EXPECT_NEAR(kDiagramTs[i], c.t_sat, 0.005 + 2e-5) << p << " bar";
    if (p < 2.0) continue;
    const double departure = kDiagramXs[i] / (0.6211 * std::sqrt(p * c.v) / psi) - 1.0;
    if (p <= 20.0) {
      EXPECT_LE(std::abs(departure), 0.005) << p << " bar";
    } else {
      EXPECT_GT(departure, previous) << p << " bar";
      EXPECT_LT(departure, 0.22) << p << " bar";
    }
    previous = departure;
  }
  EXPECT_EQ(kDiagramXs[0], kDiagramXs[1]);
  for (std::size_t i = kDiagramTs.size(); i < kDiagramP.size(); ++i) EXPECT_EQ(kDiagramXs[i], 0.0f);
}

// Along every column the coefficient of steam rises with the temperature;
// along every row, from 2 bar on and 35 K or more above saturation, it does
// not rise with the pressure. The two lowest rows (119.9 and 120 degC) are
// one curve; every cell is 0 (no value) or between 1 and 3.
TEST(PressureMediumDiagram, CourseAlongRowsAndColumns) {
  for (std::size_t i = 0; i < kDiagramP.size(); ++i) {
    double previous = 0.0;
    for (std::size_t j = 1; j < kDiagramTt.size(); ++j) {
      const float x = kDiagramXt[j][i];
      EXPECT_TRUE(x == 0.0f || (x > 1.0f && x < 3.0f)) << where(j, i);
      EXPECT_GT(kDiagramTt[j], kDiagramTt[j - 1]);
      double superheat = 0.0;
      if (!is_steam(j, i, superheat)) continue;
      EXPECT_GT(x, previous) << where(j, i);
      previous = x;
    }
  }
  for (std::size_t j = 0; j < kDiagramTt.size(); ++j) {
    double previous = 1e9;
    for (std::size_t i = 1; i < kDiagramP.size(); ++i) {
      double superheat = 0.0;
      if (!is_steam(j, i, superheat) || superheat < 35.0) continue;
      EXPECT_LE(kDiagramXt[j][i], previous) << where(j, i);
      previous = kDiagramXt[j][i];
    }
  }
  EXPECT_EQ(kDiagramXt[0], kDiagramXt[1]);
}

// From 200 degC the rows lie 50 K apart, and along every column the
// coefficient of steam bends little: the second difference of three
// neighbouring steam cells stays within 0.005 above the largest of its part
// of the diagram (0.01 up to 5 bar, 0.03 up to 100 bar, 0.06 up to 300 bar,
// 0.14 above, where the column passes the critical region).
TEST(PressureMediumDiagram, ColumnsBendSmoothly) {
  for (std::size_t i = 0; i < kDiagramP.size(); ++i) {
    const float p = kDiagramP[i];
    const double bound = p <= 5.0f ? 0.015 : p <= 100.0f ? 0.035 : p <= 300.0f ? 0.065 : 0.145;
    for (std::size_t j = 3; j + 1 < kDiagramTt.size(); ++j) {
      double s = 0.0;
      if (!is_steam(j - 1, i, s) || !is_steam(j, i, s) || !is_steam(j + 1, i, s)) continue;
      ASSERT_EQ(kDiagramTt[j + 1] - kDiagramTt[j], kDiagramTt[j] - kDiagramTt[j - 1]);
      const double bend = double(kDiagramXt[j - 1][i]) - 2.0 * double(kDiagramXt[j][i]) +
                          double(kDiagramXt[j + 1][i]);
      EXPECT_LE(std::abs(bend), bound) << where(j, i);
    }
  }
}

}  // namespace
}  // namespace vaporcalc::relief
