// The start volume of the region-3 density search over the whole of region
// 3: within 0.35 % of the exact volume and on the side of the critical
// density that the solution lies on; and the search from it finds that
// solution. The grids are offset from those the formulas were fitted on.
#include <gtest/gtest.h>

#include <cmath>

#include "if97/constants.hpp"
#include "if97/region3.hpp"
#include "if97/region3_start_volume.hpp"
#include "region3_exact.hpp"

namespace vaporcalc::if97 {
namespace {

constexpr double kStartTolerance = 0.0035;
// The formula of sub-region 1 reaches 0.76 % within 0.1 MPa and 0.4 K of
// the critical point (below pc, next to the saturation line); there it is
// held to 0.8 %.
constexpr double kSub1NearCriticalTolerance = 0.008;
constexpr double kSub1NearCriticalDp = 0.1;
constexpr double kSub1NearCriticalDt = 0.4;
// Within this relative distance of the critical density the solution counts
// as on both sides (the start pair of +-0.1 % spans it either way).
constexpr double kCriticalBand = 2.5e-4;
// The density search stops at a relative step of 1e-6.
constexpr double kSolvedTolerance = 1e-7;

struct Worst {
  double deviation = 0.0;
  double p = 0.0;
  double T = 0.0;
  void note(double d, double p_at, double T_at) {
    if (!(d <= deviation)) {
      deviation = d;
      p = p_at;
      T = T_at;
    }
  }
};

std::ostream& operator<<(std::ostream& os, const Worst& w) {
  return os << w.deviation << " at " << w.p << " MPa, " << w.T << " K";
}

struct GridResult {
  int points = 0;
  int wrong_side = 0;
  Worst start[8];     // per sub-region, |v0/v - 1| over its allowed bound
  Worst wrong_side_at;
  Worst solved;       // |v/v_exact - 1| of the search result
};

double allowed_deviation(const if97_fit::GridPoint& g) {
  const bool near_critical = std::fabs(g.p - kPc) < kSub1NearCriticalDp &&
                             std::fabs(g.T - kTc) < kSub1NearCriticalDt;
  return g.sub == 1 && near_critical ? kSub1NearCriticalTolerance : kStartTolerance;
}

GridResult check_grid(double t_lo, double t_hi, double dt, double p_lo, double p_hi, double dp) {
  GridResult r;
  if97_fit::for_each_grid_point(t_lo, t_hi, dt, p_lo, p_hi, dp, [&](if97_fit::GridPoint g) {
    const double rho = if97_fit::exact_density(g.p, g.T, g.sub);
    ASSERT_TRUE(std::isfinite(rho)) << g.p << " MPa, " << g.T << " K";
    const double v = 1.0 / rho;
    double v0 = 0.0;
    SUB_VEST3(v0, g.p, g.T, g.sub);
    ++r.points;
    const double dev = std::fabs(v0 / v - 1.0);
    r.start[g.sub].note(dev / allowed_deviation(g), g.p, g.T);
    const double rho0 = 1.0 / v0;
    if ((rho0 - kRhoc) * (rho - kRhoc) < 0.0 && std::fabs(rho / kRhoc - 1.0) >= kCriticalBand) {
      ++r.wrong_side;
      r.wrong_side_at.note(std::fabs(rho / kRhoc - 1.0), g.p, g.T);
    }
    double solved = 0.0;
    SUB_VPT3N(solved, g.p, g.T);
    r.solved.note(std::fabs(solved / v - 1.0), g.p, g.T);
  });
  return r;
}

void expect_good(const GridResult& r) {
  EXPECT_GT(r.points, 10000);
  for (int sub = 1; sub <= 7; ++sub) {
    EXPECT_LE(r.start[sub].deviation, 1.0)
        << "sub-region " << sub << ": deviation / allowed " << r.start[sub];
  }
  EXPECT_EQ(r.wrong_side, 0) << "farthest from the critical density " << r.wrong_side_at;
  EXPECT_LE(r.solved.deviation, kSolvedTolerance) << r.solved;
}

TEST(Region3StartVolume, HoldsOverTheWholeRegion) {
  expect_good(check_grid(623.17, 863.15, 0.53, 16.52, 100.0, 0.137));
}

TEST(Region3StartVolume, HoldsAroundTheCriticalPoint) {
  expect_good(check_grid(kTc - 4.0, kTc + 8.0, 0.047, kPc - 1.5, kPc + 2.5, 0.0093));
}

TEST(Region3StartVolume, HoldsNextToTheCriticalPoint) {
  expect_good(check_grid(kTc - 0.3, kTc + 0.6, 0.0031, kPc - 0.1, kPc + 0.2, 0.00071));
}

}  // namespace
}  // namespace vaporcalc::if97
