/*
 * Evaluates reduced pressure, entropy and enthalpy as hand-expanded derivatives of one Helmholtz
 * function, so a changed term has to be carried through F1_at, F2 and F3 alike. Volume is the
 * independent variable: wrappers that start from a pressure first go through F1_V, whose search
 * tries volumes in F1_at, while F1_P evaluates directly. F3_T nests that volume search inside a
 * temperature search. The volumes found pass between the wrappers through the memo in ctx.
 */
#include "ifc67/subregion3.hpp"

#include <cmath>

#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/coefficients.hpp"
#include "ifc67/inverse_wrapper.hpp"
#include "ifc67/powers.hpp"
#include "ifc67/volume_search.hpp"

namespace vaporcalc::ifc67 {
namespace {

// G_mu(chi) and its derivative dG_mu/dchi for mu = 1, 2, 3.
struct G {
  double g;
  double dg;
};

// Column log_nu of row mu holds the coefficient of ln chi, so the power sum stops one column
// before it. For nu = 2 the term C / chi in g gives -C / chi^2 in dg. chi must be positive for the
// logarithm and the divisions.
G g_of(int mu, double chi, double ln_chi) {
  const int log_nu = kLogIndex[mu];
  double g = kC[mu][1] * chi + kC[mu][log_nu] * ln_chi;
  double dg = kC[mu][1] + kC[mu][log_nu] / chi;
  for (int nu = 2; nu < log_nu; ++nu) {
    g = g + kC[mu][nu] * ipow_signed(chi, 1 - nu);
    dg = dg + (1 - nu) * kC[mu][nu] * ipow_signed(chi, -nu);
  }
  return {g, dg};
}

struct Gs {
  G g1, g2, g3;
};

// ln chi is computed once per evaluation by the caller.
Gs gs_of(double chi, double ln_chi) {
  return {g_of(1, chi, ln_chi), g_of(2, chi, ln_chi), g_of(3, chi, ln_chi)};
}

// The reduced pressure needs only the derivatives dG_mu/dchi, which have no
// logarithm.
double dg_of(int mu, double chi) {
  // These steps match dg in g_of; a change to one belongs in the other, or pressure and enthalpy
  // no longer come from the same function.
  const int log_nu = kLogIndex[mu];
  double dg = kC[mu][1] + kC[mu][log_nu] / chi;
  for (int nu = 2; nu < log_nu; ++nu) dg = dg + (1 - nu) * kC[mu][nu] * ipow_signed(chi, -nu);
  return dg;
}

}  // namespace

U3::PressureTerms U3::pressure_terms(double theta) {
  const double t1 = theta - 1.0;
  double row6 = 0.0;
  for (int nu = 0; nu <= 4; ++nu) row6 = row6 + kC[6][nu] * ipow_signed(theta, -(nu + 2));
  return {t1, t1 * t1, ipow(t1, 3), 5.0 * kC[4][1] * t1 * ipow_signed(theta, -23), row6};
}

double U3::F1_at(const PressureTerms& th, double chi) {
  count_evaluation(Evaluation::u3_beta);
  double row0 = kC[0][1] + kC[0][12] / chi;
  for (int nu = 2; nu <= 11; ++nu) row0 = row0 + (1 - nu) * kC[0][nu] * ipow_signed(chi, -nu);
  return -row0 - th.t1 * dg_of(1, chi) - th.t1_2 * dg_of(2, chi) - th.t1_3 * dg_of(3, chi) +
         th.a * ipow_signed(chi, -6) - 6.0 * ipow(chi, 5) * th.row6;
}

double U3::F1(double theta, double chi) { return F1_at(pressure_terms(theta), chi); }

// sigma is -dpsi3/dtheta at fixed chi. The factors 22 and 23 come from writing (theta - 1)
// theta^-23 as theta^-22 - theta^-23 before differentiating.
double U3::F2(double theta, double chi) {
  count_evaluation(Evaluation::u3_sigma);
  const Gs g = gs_of(chi, std::log(chi));
  const double t1 = theta - 1.0;
  double row6 = 0.0;
  for (int nu = 0; nu <= 4; ++nu) {
    row6 = row6 + (nu + 2) * kC[6][nu] * ipow_signed(theta, -(nu + 3));
  }
  double row7 = 0.0;
  for (int nu = 0; nu <= 8; ++nu) row7 = row7 + (nu + 1) * kC[7][nu] * ipow(t1, nu);
  return -g.g1.g - 2.0 * t1 * g.g2.g - 3.0 * (t1 * t1) * g.g3.g +
         (22.0 * ipow_signed(theta, -23) - 23.0 * ipow_signed(theta, -24)) *
             (kC[4][0] + kC[4][1] * ipow_signed(chi, -5)) -
         kC[5][0] * (1.0 + std::log(theta)) + ipow(chi, 6) * row6 - row7;
}

// Expands eps = psi3 + theta sigma + chi beta term by term instead of calling F1 and F2. The C01
// chi term cancels in that sum, so C01 does not appear here.
double U3::F3(double theta, double chi) {
  count_evaluation(Evaluation::u3_epsilon);
  const double ln_chi = std::log(chi);
  const Gs g = gs_of(chi, ln_chi);
  const double t1 = theta - 1.0;
  double row0 = 0.0;
  for (int nu = 2; nu <= 11; ++nu) row0 = row0 + nu * kC[0][nu] * ipow_signed(chi, 1 - nu);
  double row6 = 0.0;
  for (int nu = 0; nu <= 4; ++nu) {
    // The factor collects 1 from psi3, nu + 2 from theta sigma and -6 from chi beta: for nu = 1
    // that is 1 + 3 - 6 = -2.
    row6 = row6 + (nu - 3) * kC[6][nu] * ipow_signed(theta, -(nu + 2));
  }
  double row7 = 0.0;
  for (int nu = 0; nu <= 8; ++nu) row7 = row7 + (1.0 + nu * theta) * kC[7][nu] * ipow(t1, nu);
  const double chi_m5 = ipow_signed(chi, -5);
  return kC[0][0] - kC[0][12] + kC[0][12] * ln_chi + row0 - g.g1.g -
         t1 * (chi * g.g1.dg + 2.0 * g.g2.g) -
         (t1 * t1) * (g.g2.g + chi * g.g2.dg + 3.0 * g.g3.g) -
         ipow(t1, 3) * (2.0 * g.g3.g + chi * g.g3.dg) +
         ipow_signed(theta, -22) * (23.0 * kC[4][0] + 28.0 * kC[4][1] * chi_m5) -
         ipow_signed(theta, -23) * (24.0 * kC[4][0] + 29.0 * kC[4][1] * chi_m5) -
         kC[5][0] * theta + ipow(chi, 6) * row6 - row7;
}

double U3::chi_of(CallContext& ctx, double theta, double beta) {
  double chi = 0.0;
  double v = 0.0;
  F1_V(ctx, theta, beta, chi, v);
  return chi;
}

void U3::F1_V(CallContext& ctx, const double& theta, const double& beta, double& chi, double& v) {
  kept_volume_search(ctx, 3, theta, beta, kChiBracket3.lo, kChiBracket3.hi, chi, v, [&] {
    const PressureTerms th = pressure_terms(theta);
    // th is captured by value because the returned function outlives the local it was built from.
    return [th](double x) { return F1_at(th, x); };
  });
}

void U3::F2_S(CallContext& ctx, const double& theta, const double& beta, double& sigma,
              double& s) {
  sigma = F2(theta, chi_of(ctx, theta, beta));
  s = entropy_from_sigma(sigma);
}

void U3::F3_H(CallContext& ctx, const double& theta, const double& beta, double& eps, double& h) {
  eps = F3(theta, chi_of(ctx, theta, beta));
  h = enthalpy_from_epsilon(eps);
}

void U3::F1_P(CallContext&, const double& theta, const double& chi, const double&, const double&,
              double& beta, double& p) {
  beta = F1(theta, chi);
  p = bar_from_beta(beta);
}

void U3::F3_T(CallContext& ctx, const double& beta, const double& eps_target,
              const double& theta_start, const double& theta_end, double& theta, double& t) {
  // Each trial x is a temperature of its own and needs a volume search at the fixed pressure be.
  const double be = beta;
  search_and_convert([be, &ctx](double x) { return F3(x, chi_of(ctx, x, be)); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
