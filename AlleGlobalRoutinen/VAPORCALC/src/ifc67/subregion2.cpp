#include "ifc67/subregion2.hpp"

#include <cmath>

#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/inverse_wrapper.hpp"
#include "ifc67/powers.hpp"
#include "ifc67/saturation.hpp"

namespace vaporcalc::ifc67 {
namespace {

constexpr double kI1 = 4.260321148;
constexpr double kb = 0.7633333333;

// B[mu][lambda], mu = 0 ... 9, lambda = 0 ... 6; zero where the formulation
// has no coefficient. Row 0 is the ideal-gas part B00 ... B05, rows 1 ... 8
// the coefficients B_mu,lambda of the residual part, row 9 the boundary term.
constexpr double kB[10][7] = {
    {16.83599274, 28.56067796, -54.38923329, 0.4330662834, -0.6547711697, 0.08565182058, 0.0},
    {0.0, 0.06670375918, 1.388983801, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.08390104328, 0.02614670893, -0.03373439453, 0.0, 0.0, 0.0},
    {0.0, 0.4520918904, 0.1069036614, 0.0, 0.0, 0.0, 0.0},
    {0.0, -0.5975336707, -0.08847535804, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.5958051609, -0.5159303373, 0.2075021122, 0.0, 0.0, 0.0},
    {0.0, 0.1190610271, -0.09867174132, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.1683998803, -0.05809438001, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.006552390126, 0.0005710218649, 0.0, 0.0, 0.0, 0.0},
    {193.6587558, -1388.522425, 4126.607219, -6508.211677, 5745.984054, -2693.088365,
     523.5718623},
};

// Number of terms n(mu) and exponents z(mu, lambda) of X, lambda = 1 ... 3.
constexpr int kN[9] = {0, 2, 3, 2, 2, 3, 2, 2, 2};
constexpr int kZ[9][4] = {
    {0, 0, 0, 0},  {0, 13, 3, 0}, {0, 18, 2, 1}, {0, 18, 10, 0}, {0, 25, 14, 0},
    {0, 32, 28, 24}, {0, 12, 11, 0}, {0, 24, 18, 0}, {0, 24, 14, 0},
};

// Denominator coefficients b[mu][lambda], mu = 6 ... 8 (row mu - 6),
// lambda = 1 ... 2, with their number of terms l(mu) and exponents x(mu, lambda).
constexpr int kFirstDenominator = 6;
constexpr double kSmallB[3][3] = {
    {0.0, 0.4006073948, 0.0},
    {0.0, 0.08636081627, 0.0},
    {0.0, -0.8532322921, 0.3460208861},
};
constexpr int kL[3] = {1, 1, 2};
constexpr int kXexp[3][3] = {{0, 14, 0}, {0, 19, 0}, {0, 54, 27}};

// Powers of X = exp(b (1 - theta)) up to the largest exponent of the tables.
constexpr int kMaxXExponent = 54;
using XPowers = PowerTable<kMaxXExponent>;

// The denominators R_mu and the sums W_mu for mu = 6 ... 8.
struct Denominators {
  double r[3];
  double w[3];
};

Denominators denominators(const XPowers& xp, double beta) {
  Denominators d{};
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - kFirstDenominator;
    double r = ipow_signed(beta, 2 - mu);
    double w = 0.0;
    for (int lambda = 1; lambda <= kL[row]; ++lambda) {
      const double term = kSmallB[row][lambda] * xp.p[kXexp[row][lambda]];
      r = r + term;
      w = w + kXexp[row][lambda] * term;
    }
    d.r[row] = r;
    d.w[row] = w;
  }
  return d;
}

double x_of(double theta) { return std::exp(kb * (1.0 - theta)); }

// N_mu = sum of B_mu,lambda * X^z(mu, lambda).
double n_of(int mu, const XPowers& xp) {
  double n = 0.0;
  for (int lambda = 1; lambda <= kN[mu]; ++lambda) n = n + kB[mu][lambda] * xp.p[kZ[mu][lambda]];
  return n;
}

// (beta / beta_L)^10, the weight of the boundary term.
double boundary_weight(double beta, double beta_l) { return ipow(beta / beta_l, 10); }

}  // namespace

double u2_chi(double theta, double beta) {
  count_evaluation(Evaluation::u2_chi);
  const XPowers xp = power_table<kMaxXExponent>(x_of(theta));
  const Denominators d = denominators(xp, beta);
  double beta_l = 0.0;
  BETAL_AUS_THETA(theta, beta_l);
  double q = 0.0;
  for (int lambda = 0; lambda <= 6; ++lambda) q = q + kB[9][lambda] * xp.p[lambda];

  double sum1 = 0.0;
  for (int mu = 1; mu <= 5; ++mu) sum1 = sum1 + mu * ipow(beta, mu - 1) * n_of(mu, xp);
  double sum2 = 0.0;
  for (int mu = 6; mu <= 8; ++mu) {
    const double r = d.r[mu - kFirstDenominator];
    sum2 = sum2 + (mu - 2) * ipow_signed(beta, 1 - mu) * n_of(mu, xp) / (r * r);
  }
  return kI1 * theta / beta - sum1 - sum2 + 11.0 * boundary_weight(beta, beta_l) * q;
}

double u2_sigma(double theta, double beta) {
  count_evaluation(Evaluation::u2_sigma);
  const XPowers xp = power_table<kMaxXExponent>(x_of(theta));
  const Denominators d = denominators(xp, beta);
  double beta_l = 0.0;
  double dbeta_l = 0.0;
  BETAL_AUS_THETA(theta, beta_l);
  BETALS_AUS_THETA(theta, dbeta_l);

  double ideal = 0.0;
  for (int lambda = 1; lambda <= 5; ++lambda) {
    ideal = ideal + (lambda - 1) * kB[0][lambda] * ipow_signed(theta, lambda - 2);
  }
  double sum1 = 0.0;
  for (int mu = 1; mu <= 5; ++mu) {
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + kZ[mu][lambda] * kB[mu][lambda] * xp.p[kZ[mu][lambda]];
    }
    sum1 = sum1 + ipow(beta, mu) * inner;
  }
  double sum2 = 0.0;
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - kFirstDenominator;
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + kB[mu][lambda] * xp.p[kZ[mu][lambda]] *
                          (kZ[mu][lambda] - d.w[row] / d.r[row]);
    }
    sum2 = sum2 + inner / d.r[row];
  }
  double boundary = 0.0;
  for (int lambda = 0; lambda <= 6; ++lambda) {
    boundary = boundary + kB[9][lambda] * xp.p[lambda] * (10.0 * dbeta_l / beta_l + lambda * kb);
  }
  return kB[0][0] * std::log(theta) - kI1 * std::log(beta) - ideal - kb * sum1 - kb * sum2 +
         beta * boundary_weight(beta, beta_l) * boundary;
}

double u2_epsilon(double theta, double beta) {
  count_evaluation(Evaluation::u2_epsilon);
  const XPowers xp = power_table<kMaxXExponent>(x_of(theta));
  const Denominators d = denominators(xp, beta);
  double beta_l = 0.0;
  double dbeta_l = 0.0;
  BETAL_AUS_THETA(theta, beta_l);
  BETALS_AUS_THETA(theta, dbeta_l);

  double ideal = 0.0;
  for (int lambda = 1; lambda <= 5; ++lambda) {
    ideal = ideal + (lambda - 2) * kB[0][lambda] * ipow(theta, lambda - 1);
  }
  double sum1 = 0.0;
  for (int mu = 1; mu <= 5; ++mu) {
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + kB[mu][lambda] * xp.p[kZ[mu][lambda]] *
                          (1.0 + kZ[mu][lambda] * kb * theta);
    }
    sum1 = sum1 + ipow(beta, mu) * inner;
  }
  double sum2 = 0.0;
  for (int mu = 6; mu <= 8; ++mu) {
    const int row = mu - kFirstDenominator;
    double inner = 0.0;
    for (int lambda = 1; lambda <= kN[mu]; ++lambda) {
      inner = inner + kB[mu][lambda] * xp.p[kZ[mu][lambda]] *
                          (1.0 + kZ[mu][lambda] * kb * theta - kb * theta * d.w[row] / d.r[row]);
    }
    sum2 = sum2 + inner / d.r[row];
  }
  double boundary = 0.0;
  for (int lambda = 0; lambda <= 6; ++lambda) {
    boundary = boundary + kB[9][lambda] * xp.p[lambda] *
                              (1.0 + theta * (10.0 * dbeta_l / beta_l + lambda * kb));
  }
  return kB[0][0] * theta - ideal - sum1 - sum2 + beta * boundary_weight(beta, beta_l) * boundary;
}

void U2_F1(const double& theta, const double& beta, double& chi) { chi = u2_chi(theta, beta); }
void U2_F2(const double& theta, const double& beta, double& sigma) {
  sigma = u2_sigma(theta, beta);
}
void U2_F3(const double& theta, const double& beta, double& eps) { eps = u2_epsilon(theta, beta); }

void U2_F1_V(const double& theta, const double& beta, double& chi, double& v) {
  chi = u2_chi(theta, beta);
  v = volume_from_chi(chi);
}

void U2_F2_S(const double& theta, const double& beta, double& sigma, double& s) {
  sigma = u2_sigma(theta, beta);
  s = entropy_from_sigma(sigma);
}

void U2_F3_H(const double& theta, const double& beta, double& eps, double& h) {
  eps = u2_epsilon(theta, beta);
  h = enthalpy_from_epsilon(eps);
}

void U2_F1_P(const double& theta, const double& chi_target, const double& beta_start,
             const double& beta_end, double& beta, double& p) {
  const double th = theta;
  search_and_convert([th](double x) { return u2_chi(th, x); },
                     {.target = chi_target, .start = beta_start, .end = beta_end,
                      .direction = Monotony::decreasing},
                     beta, p, bar_from_beta);
}

void U2_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t) {
  const double be = beta;
  search_and_convert([be](double x) { return u2_epsilon(x, be); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
