#include "ifc67/subregion2.hpp"

#include <cmath>

#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/coefficients.hpp"
#include "ifc67/inverse_wrapper.hpp"
#include "ifc67/powers.hpp"
#include "ifc67/saturation.hpp"

namespace vaporcalc::ifc67 {
namespace {

static_assert(kMaxXExponent == 54, "the largest exponent of X in the tables");

double x_of(double theta) { return std::exp(kb * (1.0 - theta)); }

// The terms at theta that depend on it alone, each formed from the powers
// of X when asked for: the evaluation at a temperature met once.
struct TermsAt {
  const XPowers& xp;
  double theta;
  double beta_l;
  double dbeta_l;

  double bx(int mu, int lambda) const { return kB[mu][lambda] * xp.p[kZ[mu][lambda]]; }
  double q() const {
    double q = 0.0;
    for (int lambda = 0; lambda <= 6; ++lambda) q = q + kB[9][lambda] * xp.p[lambda];
    return q;
  }
  double r_term(int row, int lambda) const {
    return kSmallB[row][lambda] * xp.p[kXexp[row][lambda]];
  }
  double log_term() const { return kB[0][0] * std::log(theta); }
  double ideal_s() const {
    double ideal = 0.0;
    for (int lambda = 1; lambda <= 5; ++lambda) {
      ideal = ideal + (lambda - 1) * kB[0][lambda] * ipow_signed(theta, lambda - 2);
    }
    return ideal;
  }
  double inner_s(int mu) const {
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + kZ[mu][lambda] * kB[mu][lambda] * xp.p[kZ[mu][lambda]];
    }
    return inner;
  }
  double boundary_s() const {
    double boundary = 0.0;
    for (int lambda = 0; lambda <= 6; ++lambda) {
      boundary = boundary + kB[9][lambda] * xp.p[lambda] * (10.0 * dbeta_l / beta_l + lambda * kb);
    }
    return boundary;
  }
  double ideal_e() const {
    double ideal = 0.0;
    for (int lambda = 1; lambda <= 5; ++lambda) {
      ideal = ideal + (lambda - 2) * kB[0][lambda] * ipow(theta, lambda - 1);
    }
    return ideal;
  }
  double inner_e(int mu) const {
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + bx(mu, lambda) * (1.0 + kZ[mu][lambda] * kb * theta);
    }
    return inner;
  }
  double boundary_e() const {
    double boundary = 0.0;
    for (int lambda = 0; lambda <= 6; ++lambda) {
      boundary = boundary + kB[9][lambda] * xp.p[lambda] *
                                (1.0 + theta * (10.0 * dbeta_l / beta_l + lambda * kb));
    }
    return boundary;
  }
};

// The boundary line and its slope are formed inline: no call stands between
// the powers and the equation that reads them, so the powers an equation
// does not read need not be stored.
TermsAt terms_at(const XPowers& xp, double theta) {
  double beta_l = 0.0;
  double dbeta_l = 0.0;
  BETAL_AUS_THETA(theta, beta_l);
  BETALS_AUS_THETA(theta, dbeta_l);
  return TermsAt{xp, theta, beta_l, dbeta_l};
}

// The same terms kept for the call: the common ones formed at once, the
// entropy and enthalpy ones when first needed.
void form_common_terms(U2Temperature& k, double theta) {
  fill_power_table(k.xp, x_of(theta));
  const TermsAt t = terms_at(k.xp, theta);
  k.beta_l = t.beta_l;
  k.dbeta_l = t.dbeta_l;
  for (int mu = 1; mu <= 8; ++mu) {
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) k.bx_[mu][lambda - 1] = t.bx(mu, lambda);
  }
  k.q_ = t.q();
  for (int row = 0; row < 3; ++row) {
    for (int lambda = 1; lambda <= kL[row]; ++lambda) k.r_term_[row][lambda - 1] = t.r_term(row, lambda);
  }
  k.entropy_ready = false;
  k.enthalpy_ready = false;
  k.formed = true;
}

void form_entropy_terms(U2Temperature& k, double theta) {
  const TermsAt t{k.xp, theta, k.beta_l, k.dbeta_l};
  k.log_term_ = t.log_term();
  k.ideal_s_ = t.ideal_s();
  for (int mu = 1; mu <= 5; ++mu) k.inner_s_[mu] = t.inner_s(mu);
  k.boundary_s_ = t.boundary_s();
  k.entropy_ready = true;
}

void form_enthalpy_terms(U2Temperature& k, double theta) {
  const TermsAt t{k.xp, theta, k.beta_l, k.dbeta_l};
  k.ideal_e_ = t.ideal_e();
  for (int mu = 1; mu <= 5; ++mu) k.inner_e_[mu] = t.inner_e(mu);
  k.boundary_e_ = t.boundary_e();
  k.enthalpy_ready = true;
}

// The kept terms at theta, or none when theta is met for the first time in
// the call: a temperature met once is evaluated on the spot, and its terms
// are kept from the second evaluation on. The pointer stays valid until the
// next call of kept_terms.
U2Temperature* kept_terms(double theta, CallContext& ctx) {
  auto& terms = ctx.subregion2;
  const std::uint64_t key = bits_of(theta);
  if (U2Temperature* kept = terms.find(key)) {
    if (!kept->formed) form_common_terms(*kept, theta);
    return kept;
  }
  terms.claim(key).formed = false;
  return nullptr;
}

// The denominators R_mu and the sums W_mu for mu = 6 ... 8.
struct Denominators {
  double r[3];
  double w[3];
};

template <class Terms>
[[gnu::always_inline]] inline Denominators denominators(const Terms& t, double beta) {
  Denominators d{};
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - kFirstDenominator;
    double r = ipow_signed(beta, 2 - mu);
    double w = 0.0;
    for (int lambda = 1; lambda <= kL[row]; ++lambda) {
      const double term = t.r_term(row, lambda);
      r = r + term;
      w = w + kXexp[row][lambda] * term;
    }
    d.r[row] = r;
    d.w[row] = w;
  }
  return d;
}

// N_mu = sum of B_mu,lambda * X^z(mu, lambda).
template <class Terms>
[[gnu::always_inline]] inline double n_of(int mu, const Terms& t) {
  double n = 0.0;
  for (int lambda = 1; lambda <= kN[mu]; ++lambda) n = n + t.bx(mu, lambda);
  return n;
}

// (beta / beta_L)^10, the weight of the boundary term.
double boundary_weight(double beta, double beta_l) { return ipow(beta / beta_l, 10); }

// The three equations over the terms at theta, kept or formed on the spot.
template <class Terms>
[[gnu::always_inline]] inline double chi_of(const Terms& t, double theta, double beta) {
  count_evaluation(Evaluation::u2_chi);
  const Denominators d = denominators(t, beta);
  double sum1 = 0.0;
  for (int mu = 1; mu <= 5; ++mu) sum1 = sum1 + mu * ipow(beta, mu - 1) * n_of(mu, t);
  double sum2 = 0.0;
  for (int mu = 6; mu <= 8; ++mu) {
    const double r = d.r[mu - kFirstDenominator];
    sum2 = sum2 + (mu - 2) * ipow_signed(beta, 1 - mu) * n_of(mu, t) / (r * r);
  }
  return kI1 * theta / beta - sum1 - sum2 + 11.0 * boundary_weight(beta, t.beta_l) * t.q();
}

template <class Terms>
[[gnu::always_inline]] inline double sigma_of(const Terms& t, double beta) {
  count_evaluation(Evaluation::u2_sigma);
  const Denominators d = denominators(t, beta);
  double sum1 = 0.0;
  for (int mu = 1; mu <= 5; ++mu) sum1 = sum1 + ipow(beta, mu) * t.inner_s(mu);
  double sum2 = 0.0;
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - kFirstDenominator;
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + t.bx(mu, lambda) * (kZ[mu][lambda] - d.w[row] / d.r[row]);
    }
    sum2 = sum2 + inner / d.r[row];
  }
  return t.log_term() - kI1 * std::log(beta) - t.ideal_s() - kb * sum1 - kb * sum2 +
         beta * boundary_weight(beta, t.beta_l) * t.boundary_s();
}

template <class Terms>
[[gnu::always_inline]] inline double epsilon_of(const Terms& t, double theta, double beta) {
  count_evaluation(Evaluation::u2_epsilon);
  const Denominators d = denominators(t, beta);
  double sum1 = 0.0;
  for (int mu = 1; mu <= 5; ++mu) sum1 = sum1 + ipow(beta, mu) * t.inner_e(mu);
  double sum2 = 0.0;
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - kFirstDenominator;
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + t.bx(mu, lambda) *
                          (1.0 + kZ[mu][lambda] * kb * theta - kb * theta * d.w[row] / d.r[row]);
    }
    sum2 = sum2 + inner / d.r[row];
  }
  return kB[0][0] * theta - t.ideal_e() - sum1 - sum2 +
         beta * boundary_weight(beta, t.beta_l) * t.boundary_e();
}

// An equation at theta over the kept terms (its own part of them formed
// when first needed) or over terms formed on the spot.
template <class Equation>
double at_temperature(CallContext& ctx, double theta, bool U2Temperature::*ready,
                      void (*form)(U2Temperature&, double), Equation&& equation) {
  if (U2Temperature* k = kept_terms(theta, ctx)) {
    if (ready != nullptr && !(k->*ready)) form(*k, theta);
    return equation(*k);
  }
  XPowers xp;
  fill_power_table(xp, x_of(theta));
  return equation(terms_at(xp, theta));
}

// The enthalpy at a trial of the temperature search, each at a new
// temperature: formed on the spot, nothing looked up or kept.
[[gnu::noinline]] double epsilon_once(double theta, double beta) {
  XPowers xp;
  fill_power_table(xp, x_of(theta));
  return epsilon_of(terms_at(xp, theta), theta, beta);
}

}  // namespace

double U2::F1(CallContext& ctx, double theta, double beta) {
  return at_temperature(ctx, theta, nullptr, nullptr,
                        [&](const auto& t) { return chi_of(t, theta, beta); });
}

double U2::F2(CallContext& ctx, double theta, double beta) {
  return at_temperature(ctx, theta, &U2Temperature::entropy_ready, form_entropy_terms,
                        [&](const auto& t) { return sigma_of(t, beta); });
}

double U2::F3(CallContext& ctx, double theta, double beta) {
  return at_temperature(ctx, theta, &U2Temperature::enthalpy_ready, form_enthalpy_terms,
                        [&](const auto& t) { return epsilon_of(t, theta, beta); });
}

void U2::F1_V(CallContext& ctx, const double& theta, const double& beta, double& chi, double& v) {
  chi = F1(ctx, theta, beta);
  v = volume_from_chi(chi);
}

void U2::F2_S(CallContext& ctx, const double& theta, const double& beta, double& sigma,
              double& s) {
  sigma = F2(ctx, theta, beta);
  s = entropy_from_sigma(sigma);
}

void U2::F3_H(CallContext& ctx, const double& theta, const double& beta, double& eps, double& h) {
  eps = F3(ctx, theta, beta);
  h = enthalpy_from_epsilon(eps);
}

void U2::F1_P(CallContext& ctx, const double& theta, const double& chi_target,
              const double& beta_start, const double& beta_end, double& beta, double& p) {
  const double th = theta;
  search_and_convert([th, &ctx](double x) { return F1(ctx, th, x); },
                     {.target = chi_target, .start = beta_start, .end = beta_end,
                      .direction = Monotony::decreasing},
                     beta, p, bar_from_beta);
}

void U2::F3_T(CallContext&, const double& beta, const double& eps_target,
              const double& theta_start, const double& theta_end, double& theta, double& t) {
  const double be = beta;
  search_and_convert([be](double x) { return epsilon_once(x, be); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
