#include "if97/regions_1_2_5.hpp"

#include <array>

#include "if97/coefficients.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs_terms.hpp"
#include "if97/power_table.hpp"
#include "steam_evaluations.hpp"

namespace vaporcalc::if97 {
namespace {

// Pre-multiplied sums.
// Region 1 cp: gamma_tautau = sum n J (J - 1) (7.1 - pi)^I (tau - 1.222)^(J - 2).
constexpr auto kCp1 = derive<count_nonzero(kRegion1, kJJ1)>(kRegion1, kJJ1, 1.0, 0, -2);
// Region 1 v = T * sum c (7.1 - pi)^(I - 1) (tau - 1.222)^J with c = -n I R/(1000 * 16.53).
constexpr auto kV1 =
    derive<count_nonzero(kRegion1, kI)>(kRegion1, kI, -kR / (1000.0 * 16.53), -1, 0);
// Region 2 cp: ideal and residual gamma_tautau.
constexpr auto kCp2Ideal =
    derive<count_nonzero(kRegion2Ideal, kJJ1)>(kRegion2Ideal, kJJ1, 1.0, 0, -2);
constexpr auto kCp2Residual =
    derive<count_nonzero(kRegion2Residual, kJJ1)>(kRegion2Residual, kJJ1, 1.0, 0, -2);
// Region 2 v = R T/(1000 pi) + T * sum c pi^(I - 1) (tau - 0.5)^J with c = R n I/1000.
constexpr auto kV2Residual =
    derive<count_nonzero(kRegion2Residual, kI)>(kRegion2Residual, kI, kR / 1000.0, -1, 0);

template <std::size_t N, class X, class Y>
double sum_terms(const std::array<ScaledTerm, N>& terms, const X& x, const Y& y) {
  double s = 0.0;
#pragma GCC unroll 64
  for (const ScaledTerm& t : terms) s += t.c * x.at(t.i) * y.at(t.j);
  return s;
}

// Powers x^0 ... x^(N-1) with the access of SignedPowers, formed by halves
// (few multiplications deep). The closed forms of regions 1, 2 and 5 feed no
// search, so the last bits that this changes against the plain chain stay
// in the last bits of cp and v.
template <std::size_t N>
struct UnsignedPowers {
  std::array<double, N> pw;
  explicit UnsignedPowers(double x) : pw(powers_by_halves<N>(x)) {}
  double at(int e) const { return pw[static_cast<std::size_t>(e)]; }
};

}  // namespace

void SUB_CPPT1N(double& cp, const double& p, const double& T) {
  count_evaluation(Evaluation::if97_cp1);
  const double tau = 1386.0 / T;
  const double pi = p / 16.53;
  const UnsignedPowers<33> s(7.1 - pi);
  const HalvedPowers<-43, 15> t(tau - 1.222);
  cp = -kR * tau * tau * sum_terms(kCp1, s, t);
}

void SUB_VPT1N(double& v, const double& p, const double& T) {
  const double tau = 1386.0 / T;
  const double pi = p / 16.53;
  const UnsignedPowers<32> s(7.1 - pi);
  const HalvedPowers<-41, 17> t(tau - 1.222);
  v = T * sum_terms(kV1, s, t);
}

void SUB_CPPT2N(double& cp, const double& p, const double& T) {
  count_evaluation(Evaluation::if97_cp2);
  const double tau = 540.0 / T;
  const UnsignedPowers<1> none(0.0);
  const HalvedPowers<-7, 1> tau_pw(tau);
  const UnsignedPowers<25> pi(p);
  const UnsignedPowers<57> t(tau - 0.5);
  const double ideal = sum_terms(kCp2Ideal, none, tau_pw);
  const double residual = sum_terms(kCp2Residual, pi, t);
  cp = -kR * tau * tau * (ideal + residual);
}

void SUB_VPT2N(double& v, const double& p, const double& T) {
  const double tau = 540.0 / T;
  const UnsignedPowers<24> pi(p);
  const UnsignedPowers<59> t(tau - 0.5);
  v = T * (kR / (1000.0 * p) + sum_terms(kV2Residual, pi, t));
}

// Region 5 of the first edition, from its pre-multiplied constants.
void SUB_CPPT5N(double& cp, const double& p, const double& T) {
  count_evaluation(Evaluation::if97_cp5);
  const double theta = T / 1000.0;
  const double tau = 1.0 / theta;
  const double pi = p;
  const double tau2 = tau * tau;
  const double tau3 = tau2 * tau;
  const double tau9 = tau3 * tau3 * tau3;
  const double theta2 = theta * theta;
  const std::array<double, 7>& c = kRegion5Cp;
  cp = c[0] * theta2 * theta + c[1] * theta2 + c[2] * theta + c[3] * tau2 + c[4] * pi * tau3 +
       c[5] * pi * pi * tau9 + c[6] * pi * pi * pi * tau3;
}

void SUB_VPT5N(double& v, const double& p, const double& T) {
  const double theta = T / 1000.0;
  const double tau = 1.0 / theta;
  const double pi = p;
  const double tau2 = tau * tau;
  const double tau4 = tau2 * tau2;
  const double tau8 = tau4 * tau4;
  const std::array<double, 6>& c = kRegion5V;
  v = c[0] * T / pi + c[1] + c[2] * theta + c[3] * tau2 + c[4] * pi * tau8 + c[5] * pi * pi * tau2;
}

}  // namespace vaporcalc::if97
