/*
 * Gives the density search of region 3 its first guess of the volume. REG3S turns a state into a
 * sub-region number, and SUB_VEST3 evaluates the formula belonging to that number, so the same p
 * and T must go to both, in this order. In sub-regions 1 to 6 the distances from the critical
 * point pass through a discriminant and its signed roots into a polynomial; sub-region 7 uses
 * scaled p and T directly.
 */
#include "if97/region3_start_volume.hpp"

#include <cmath>

#include "if97/constants.hpp"
#include "if97/region3_start_volume_table.hpp"
#include "if97/saturation_line.hpp"
#include "steam_evaluations.hpp"

namespace vaporcalc::if97 {
namespace {

// Slope of the line through the critical point that separates the liquid
// side (sub-regions 1, 2, 5) from the vapour side (3, 4, 6), in K/MPa.
constexpr double kLineSlope = 3.727888;

double line_pressure(double T) { return (T - kTc) / kLineSlope + kPc; }

struct Roots {
  double s2;  // sgn(D) |D|^(1/2)
  double s4;  // sgn(D) |D|^(1/4)
  double s8;  // sgn(D) |D|^(1/8)
};

// Signed roots of D, each the square root of the previous one's magnitude;
// sgn(0) = +1.
Roots signed_roots(double d) {
  // The sign is set aside so that sqrt never sees a negative number: d = -256 gives -16, -4 and
  // -2.
  const double sign = d < 0.0 ? -1.0 : 1.0;
  const double r2 = std::sqrt(std::fabs(d));
  const double r4 = std::sqrt(r2);
  const double r8 = std::sqrt(r4);
  return Roots{sign * r2, sign * r4, sign * r8};
}

double discriminant(std::int32_t sub, double x, double y) {
  switch (sub) {
    case 1: return kLineSlope * x + 0.05 * x * x - y + 0.05 * y * y;
    case 2: return kLineSlope * x + 0.02 * x * x - y + 0.02 * y * y;
    case 3: return -kLineSlope * x + 0.2 * x * x + y + 0.02 * y * y;
    case 4: return -kLineSlope * x + 0.5 * x * x + y + 0.01 * y * y;
    case 5: return kLineSlope * x + 0.02 * x * x - y + 0.005 * y * y;
    case 6: return -kLineSlope * x + 0.1 * x * x + y + 0.002 * y * y;
    default: return 0.0;
  }
}

// Sub-region 1, the formula of the engine in full.
double p_sub1(double y, const Roots& r) {
  const double s2 = r.s2;
  const double s4 = r.s4;
  const double s8 = r.s8;
  const double t1 = ((((-4.55907876060086e-05 * s2 + 0.00153431224177324) * s4 -
                       0.0106812857513379) * s8 + 0.0172887471616688) * s8 -
                     0.00876842774061156) * s2 - 0.000118427102787648 * s8;
  const double q = ((((-0.00490643103428227 * s8 + 0.0263271308078056) * s8 -
                      0.0564778221803544) * s8 + 0.0608359392259313) * s8 -
                    0.0332156380721166) * s8 + 0.0074887444872508;
  // u brings in another factor y, so the result reaches y^4. At the critical point y and all roots
  // are 0, and so is the sum.
  const double u = s8 * y * s2;
  const double w = ((((-2.51644090693395e-12 * s2 * y - 3.83218936572771e-09) * u -
                      0.000161628813019544) * s8 + 0.000617493752916276) * s8 -
                    0.000797144480049465) * s8 + 0.000348351238844209;
  return (w * y + q) * y + t1;
}

const start_volume::Coefficients* fit_of(std::int32_t sub) {
  switch (sub) {
    case 2: return &start_volume::kFit2;
    case 3: return &start_volume::kFit3;
    case 4: return &start_volume::kFit4;
    case 5: return &start_volume::kFit5;
    case 6: return &start_volume::kFit6;
    case 7: return &start_volume::kFit7;
    default: return nullptr;
  }
}

}  // namespace

void REG3S(const double& p, const double& T, std::int32_t& sub) {
  if (p > 40.0) {
    sub = 7;
  } else if (p <= kPc) {
    double t_sat = 0.0;
    SUB_TSATPN(t_sat, p);
    sub = T < t_sat ? 1 : 4;
  } else if (p <= 24.0) {
    // Up to kTc the line pressure is at most kPc, hence below p, and the line test alone would
    // choose 2; this case must come first.
    if (T <= kTc) {
      sub = 1;
    } else {
      sub = p <= line_pressure(T) ? 3 : 2;
    }
  } else {
    sub = p <= line_pressure(T) ? 6 : 5;
  }
}

namespace start_volume {

Variables variables(double p, double T, std::int32_t sub) {
  Variables var{};
  if (sub == 7) {
    const double x = p / 103.0 - 1.0;
    var.y = T / 600.0 - 1.0;
    var.b[0] = 1.0;
    for (std::size_t k = 1; k < kBasis; ++k) var.b[k] = var.b[k - 1] * x;
    return var;
  }
  const double x = p - kPc;
  var.y = T - kTc;
  const double d = discriminant(sub, x, var.y);
  const Roots r = signed_roots(d);
  // b_k = top^(k/4) mid^((k/2)%2) low^(k%2) with (top, mid, low) =
  // (s1/2, s1/4, s1/8), or (D, s1/2, s1/4) in sub-region 6.
  const double top = sub == 6 ? d : r.s2;
  const double mid = sub == 6 ? r.s2 : r.s4;
  const double low = sub == 6 ? r.s4 : r.s8;
  double top_power = 1.0;
  // Example k = 7: top, mid and low each enter once, giving magnitude |D|^(7/8), or |D|^(7/4) in
  // sub-region 6.
  for (std::size_t k = 0; k < kRootTerms; ++k) {
    if (k > 0 && k % 4 == 0) top_power *= top;
    double b = top_power;
    if ((k / 2) % 2 == 1) b *= mid;
    if (k % 2 == 1) b *= low;
    var.b[k] = b;
  }
  // The constant is already b[0], so these terms start at X and end at X^3.
  double x_power = 1.0;
  for (std::size_t k = kRootTerms; k < kBasis; ++k) {
    x_power *= x;
    var.b[k] = x_power;
  }
  return var;
}

double fitted(const Coefficients& c, const Variables& var) {
  double p = 0.0;
  // Horner's scheme from the highest power of Y; testing before decrementing lets the unsigned j
  // reach 0 without wrapping.
  for (std::size_t j = kYPowers; j-- > 0;) {
    double row = 0.0;
    for (std::size_t k = 0; k < kBasis; ++k) row += c[j][k] * var.b[k];
    p = p * var.y + row;
  }
  return p;
}

}  // namespace start_volume

void SUB_VEST3(double& v0, const double& p, const double& T, const std::int32_t& sub) {
  count_evaluation(Evaluation::if97_v3_start);
  if (sub == 1) {
    const double y = T - kTc;
    v0 = kVc + p_sub1(y, signed_roots(discriminant(1, p - kPc, y)));
    return;
  }
  const start_volume::Coefficients* c = fit_of(sub);
  // An unknown number falls back to the critical volume, which keeps the caller's reciprocal
  // finite.
  if (c == nullptr) {
    v0 = kVc;
    return;
  }
  const double p_fit = start_volume::fitted(*c, start_volume::variables(p, T, sub));
  v0 = sub == 7 ? p_fit : kVc + p_fit;
}

}  // namespace vaporcalc::if97
