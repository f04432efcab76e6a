// Continuity across the boundaries between the sub-regions of IFC-67 and the
// regions of IF97: on each boundary line both neighbours are evaluated at the
// same states, and the largest relative difference of each property must
// stay below a bound just above the difference the formulation itself has
// (measured over the same states; the volume searches of sub-regions 3 and 4
// and of IF97 region 3 add their tolerance to it). A coefficient of one side
// that is off moves that side alone and opens the jump.
#include <gtest/gtest.h>

#include "call_context_support.hpp"
#include "if97_lines.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "if97/region3.hpp"
#include "if97/regions_1_2_5.hpp"
#include "if97/saturation_line.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"

namespace vaporcalc {
namespace {

// Up to three properties of one side at one state: v, s, h of IFC-67; v, cp
// of IF97.
using Properties = std::array<double, 3>;
// A side of a boundary at the point s (0 ... 1) along the boundary line.
using Side = std::function<Properties(double s)>;

struct Boundary {
  const char* name;
  int properties;  // how many of the three are compared
  Side lower;
  Side upper;
  std::array<double, 3> bound;  // per property, relative
};

// The largest relative difference per property over 41 points of the line.
std::array<double, 3> measured_jump(const Boundary& b) {
  std::array<double, 3> jump{};
  for (int i = 0; i <= 40; ++i) {
    const double s = i / 40.0;
    const Properties lo = b.lower(s);
    const Properties hi = b.upper(s);
    for (int k = 0; k < b.properties; ++k) {
      jump[k] = std::max(jump[k], std::abs(lo[k] - hi[k]) / std::abs(hi[k]));
    }
  }
  return jump;
}

double between(double a, double b, double s) { return a + (b - a) * s; }

namespace ifc = ifc67;

// v, s and h of IFC-67 sub-region n at theta and beta.
Properties ifc67_side(int n, double theta, double beta) {
  Properties out{};
  double reduced = 0.0;
  switch (n) {
    case 1:
      ifc::U1::F1_V(fresh(), theta, beta, reduced, out[0]);
      ifc::U1::F2_S(fresh(), theta, beta, reduced, out[1]);
      ifc::U1::F3_H(fresh(), theta, beta, reduced, out[2]);
      break;
    case 2:
      ifc::U2::F1_V(fresh(), theta, beta, reduced, out[0]);
      ifc::U2::F2_S(fresh(), theta, beta, reduced, out[1]);
      ifc::U2::F3_H(fresh(), theta, beta, reduced, out[2]);
      break;
    case 3:
      ifc::U3::F1_V(fresh(), theta, beta, reduced, out[0]);
      ifc::U3::F2_S(fresh(), theta, beta, reduced, out[1]);
      ifc::U3::F3_H(fresh(), theta, beta, reduced, out[2]);
      break;
    default:
      ifc::U4::F1_V(fresh(), theta, beta, reduced, out[0]);
      ifc::U4::F2_S(fresh(), theta, beta, reduced, out[1]);
      ifc::U4::F3_H(fresh(), theta, beta, reduced, out[2]);
      break;
  }
  return out;
}

// The highest pressure of the formulation, 1000 bar, where the boundary line
// between sub-regions 2 and 3 ends at 590 degC.
const double kBetaMax = ifc::beta_from_bar(1000.0);

// The boundary line from 350 degC to its end at 590 degC.
double theta_on_line(double s) { return between(ifc::kTheta350, ifc::kTheta590, s); }
// Pressures at a fixed temperature from just above the saturation band (or
// the critical band) to the highest pressure.
double beta_from(double beta_lo, double s) { return between(beta_lo, kBetaMax, s); }
const double kBeta350Liquid = ifc::band_high(ifc::beta_k_of(ifc::kTheta350));
const double kBetaCriticalBand = ifc::band_high(1.0);

Properties if97_region(int n, double p, double T) {
  Properties out{};
  switch (n) {
    case 1:
      if97::SUB_VPT1N(out[0], p, T);
      if97::SUB_CPPT1N(out[1], p, T);
      break;
    case 2:
      if97::SUB_VPT2N(out[0], p, T);
      if97::SUB_CPPT2N(out[1], p, T);
      break;
    case 3:
      if97::SUB_VPT3N(out[0], p, T);
      if97::SUB_CPVT3N(out[1], out[0], T);
      break;
    default:
      if97::SUB_VPT5N(out[0], p, T);
      if97::SUB_CPPT5N(out[1], p, T);
      break;
  }
  return out;
}

using if97_lines::b23;
using if97_lines::psat;

// The bounds, about 1.2 times the measured jumps (IFC-67 v, s, h; IF97 v,
// cp): 5.4e-4, 5.2e-5, 9.1e-5 on the boundary line; 1.4e-4, 5.3e-5, 9.6e-5
// at 350 degC; at 374.15 degC sub-region 4 is sub-region 3 and what is left
// is the tolerance of the volume searches (4.4e-6, 1.8e-6, 1.1e-6). IF97:
// 3.6e-5, 1.3e-3 between 1 and 3; 1.8e-4, 3.5e-3 on B23 (saturation itself,
// where region 3 has a vapour and a liquid root, is left out of both);
// 2.1e-5, 8.1e-4 between 2 and 5.
const Boundary kBoundaries[] = {
    {"IFC-67 2/3 on the boundary line, 350 degC to 590 degC and 1000 bar", 3,
     [](double s) { return ifc67_side(2, theta_on_line(s), ifc::beta_l_of(theta_on_line(s))); },
     [](double s) { return ifc67_side(3, theta_on_line(s), ifc::beta_l_of(theta_on_line(s))); },
     {6.5e-4, 6.2e-5, 1.1e-4}},
    {"IFC-67 1/4 at 350 degC, saturation to 1000 bar", 3,
     [](double s) { return ifc67_side(1, ifc::kTheta350, beta_from(kBeta350Liquid, s)); },
     [](double s) { return ifc67_side(4, ifc::kTheta350, beta_from(kBeta350Liquid, s)); },
     {1.7e-4, 6.4e-5, 1.2e-4}},
    {"IFC-67 4/3 at 374.15 degC, critical band to 1000 bar", 3,
     [](double s) { return ifc67_side(4, 1.0, beta_from(kBetaCriticalBand, s)); },
     [](double s) { return ifc67_side(3, 1.0, beta_from(kBetaCriticalBand, s)); },
     {5.3e-6, 2.1e-6, 1.4e-6}},
    {"IF97 1/3 at 623.15 K, 1 % above saturation to 100 MPa", 2,
     [](double s) { return if97_region(1, between(1.01 * psat(623.15), 100.0, s), 623.15); },
     [](double s) { return if97_region(3, between(1.01 * psat(623.15), 100.0, s), 623.15); },
     {4.3e-5, 1.6e-3, 0}},
    {"IF97 2/3 on the B23 line, 624.15 to 863.15 K", 2,
     [](double s) {
       const double T = between(624.15, 863.15, s);
       return if97_region(2, b23(T), T);
     },
     [](double s) {
       const double T = between(624.15, 863.15, s);
       return if97_region(3, b23(T), T);
     },
     {2.2e-4, 4.3e-3, 0}},
    {"IF97 2/5 at 1073.15 K, 0.0005 to 10 MPa", 2,
     [](double s) { return if97_region(2, between(0.0005, 10.0, s), 1073.15); },
     [](double s) { return if97_region(5, between(0.0005, 10.0, s), 1073.15); },
     {2.5e-5, 9.8e-4, 0}},
};

TEST(BoundaryContinuity, EachJumpStaysWithinTheFormulationsOwn) {
  for (const Boundary& b : kBoundaries) {
    const std::array<double, 3> jump = measured_jump(b);
    for (int k = 0; k < b.properties; ++k) {
      EXPECT_LT(jump[k], b.bound[k]) << b.name << ", property " << k;
    }
  }
}

}  // namespace
}  // namespace vaporcalc
