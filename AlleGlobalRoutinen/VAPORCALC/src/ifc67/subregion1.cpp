#include "ifc67/subregion1.hpp"

#include <cmath>

#include "call_memo.hpp"
#include "steam_evaluations.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/inverse_wrapper.hpp"
#include "ifc67/powers.hpp"

namespace vaporcalc::ifc67 {
namespace {

// IFC-67 sub-region 1 coefficients A0 ... A22.
constexpr double kA[23] = {
    6824.687741,      // A0
    -542.2063673,     // A1
    -20966.66205,     // A2
    39412.86787,      // A3
    -67332.77739,     // A4
    99023.81028,      // A5
    -109391.1774,     // A6
    85908.41667,      // A7
    -45111.68742,     // A8
    14181.38926,      // A9
    -2017.271113,     // A10
    7.982692717,      // A11
    -0.02616571843,   // A12
    0.00152241179,    // A13
    0.02284279054,    // A14
    242.1647003,      // A15
    1.269716088e-10,  // A16
    2.074838328e-7,   // A17
    2.17402035e-8,    // A18
    1.105710498e-9,   // A19
    12.93441934,      // A20
    1.308119072e-5,   // A21
    6.047626338e-14,  // A22
};

// IFC-67 sub-region 1 coefficients a1 ... a12 (index 0 unused).
constexpr double ka[13] = {
    0.0,
    0.8438375405,     // a1
    0.0005362162162,  // a2
    1.72,             // a3
    0.07342278489,    // a4
    0.0497585887,     // a5
    0.65371543,       // a6
    1.15e-6,          // a7
    1.5108e-5,        // a8
    0.14188,          // a9
    7.002753165,      // a10
    0.0002995284926,  // a11
    0.204,            // a12
};

// The parts of the three equations that depend on theta alone, each formed
// when asked for: the evaluation at a temperature met once. Each is a
// leading part of an operation of the equations, so that the kept value
// gives the same result.
struct TermsAt1 {
  double theta;

  // Y and Y' = dY/dtheta of the Gibbs function, and the part of the
  // radicand of Z without the pressure.
  double y() const { return 1.0 - ka[1] * (theta * theta) - ka[2] * ipow_signed(theta, -6); }
  double dy() const { return -2.0 * ka[1] * theta + 6.0 * ka[2] * ipow_signed(theta, -7); }
  double z_root() const {
    const double yy = y();
    return ka[3] * (yy * yy) - 2.0 * ka[4] * theta;
  }
  double a7_th19() const { return ka[7] + ipow(theta, 19); }
  double a8_th11() const { return ka[8] + ipow(theta, 11); }

  // The volume.
  double c13() const { return kA[13] * theta; }
  double c14() const { return kA[14] * (theta * theta); }
  double c15() const { return kA[15] * ipow(ka[6] - theta, 10); }
  double c16() const { return kA[16] / a7_th19(); }
  double c20() const { return kA[20] * ipow(theta, 18) * (ka[9] + theta * theta); }
  double c21() const { return 3.0 * kA[21] * (ka[12] - theta); }
  double c22() const { return 4.0 * kA[22] * ipow_signed(theta, -20); }

  // The entropy.
  double s_lead() const {
    double sum = 0.0;
    for (int nu = 2; nu <= 10; ++nu) sum = sum + (nu - 1) * kA[nu] * ipow(theta, nu - 2);
    return kA[0] * std::log(theta) - sum;
  }
  double s_y() const { return (ka[3] - 1.0) * y(); }
  double s_beta() const {
    const double a7 = a7_th19();
    return -kA[13] - 2.0 * kA[14] * theta + 10.0 * kA[15] * ipow(ka[6] - theta, 9) +
           19.0 * kA[16] * ipow(theta, 18) / (a7 * a7);
  }
  double s_poly() const {
    const double a8 = a8_th11();
    return 11.0 * ipow(theta, 10) / (a8 * a8);
  }
  double s_20() const { return kA[20] * ipow(theta, 17) * (18.0 * ka[9] + 20.0 * (theta * theta)); }
  double s_22() const { return 20.0 * kA[22] * ipow_signed(theta, -21); }

  // The enthalpy.
  double e_lead() const {
    double sum = 0.0;
    for (int nu = 1; nu <= 10; ++nu) sum = sum + (nu - 2) * kA[nu] * ipow(theta, nu - 1);
    return kA[0] * theta - sum;
  }
  double e_y12() const { return y() / 12.0; }
  double e_dy() const { return 5.0 * theta * dy() / 12.0; }
  double e_a4() const { return ka[4] * theta; }
  double e_ydy() const { return (ka[3] - 1.0) * theta * y() * dy(); }
  double e_beta() const {
    const double a7 = a7_th19();
    return kA[12] - kA[14] * (theta * theta) + kA[15] * (9.0 * theta + ka[6]) * ipow(ka[6] - theta, 9) +
           kA[16] * (20.0 * ipow(theta, 19) + ka[7]) / (a7 * a7);
  }
  double e_poly() const {
    const double a8 = a8_th11();
    return (12.0 * ipow(theta, 11) + ka[8]) / (a8 * a8);
  }
  double e_20() const { return kA[20] * ipow(theta, 18) * (17.0 * ka[9] + 19.0 * (theta * theta)); }
  double e_22() const { return 21.0 * kA[22] * ipow_signed(theta, -20); }
};

// The same parts kept for the call from the second evaluation at theta on:
// the common ones at once, those of each equation when it first needs them.
void form_common_terms(U1Temperature& k, double theta) {
  const TermsAt1 t{theta};
  k.y_ = t.y();
  k.dy_ = t.dy();
  k.z_root_ = t.z_root();
  k.a8_th11_ = t.a8_th11();
  k.volume_ready = false;
  k.entropy_ready = false;
  k.enthalpy_ready = false;
  k.formed = true;
}

void form_volume_terms(U1Temperature& k, double theta) {
  const TermsAt1 t{theta};
  k.c13_ = t.c13();
  k.c14_ = t.c14();
  k.c15_ = t.c15();
  k.c16_ = t.c16();
  k.c20_ = t.c20();
  k.c21_ = t.c21();
  k.c22_ = t.c22();
  k.volume_ready = true;
}

void form_entropy_terms(U1Temperature& k, double theta) {
  const TermsAt1 t{theta};
  k.s_lead_ = t.s_lead();
  k.s_y_ = t.s_y();
  k.s_beta_ = t.s_beta();
  k.s_poly_ = t.s_poly();
  k.s_20_ = t.s_20();
  k.s_22_ = t.s_22();
  k.entropy_ready = true;
}

void form_enthalpy_terms(U1Temperature& k, double theta) {
  const TermsAt1 t{theta};
  k.e_lead_ = t.e_lead();
  k.e_y12_ = t.e_y12();
  k.e_dy_ = t.e_dy();
  k.e_a4_ = t.e_a4();
  k.e_ydy_ = t.e_ydy();
  k.e_beta_ = t.e_beta();
  k.e_poly_ = t.e_poly();
  k.e_20_ = t.e_20();
  k.e_22_ = t.e_22();
  k.enthalpy_ready = true;
}

// Z of the Gibbs function and the power Z^(-5/17).
struct Z {
  double z;
  double power;
};

template <class Terms>
[[gnu::always_inline]] inline Z z_of(const Terms& t, double beta) {
  const double z = t.y() + std::sqrt(t.z_root() + 2.0 * ka[5] * beta);
  return {z, std::pow(z, -5.0 / 17.0)};
}

template <class Terms>
[[gnu::always_inline]] inline double chi_of(const Terms& t, double beta) {
  count_evaluation(Evaluation::u1_chi);
  const Z q = z_of(t, beta);
  return kA[11] * ka[5] * q.power + kA[12] + t.c13() + t.c14() + t.c15() + t.c16() -
         (kA[17] + 2.0 * kA[18] * beta + 3.0 * kA[19] * (beta * beta)) / t.a8_th11() -
         t.c20() * (ka[11] - 3.0 * ipow_signed(ka[10] + beta, -4)) + t.c21() * (beta * beta) +
         t.c22() * ipow(beta, 3);
}

template <class Terms>
[[gnu::always_inline]] inline double sigma_of(const Terms& t, double beta) {
  count_evaluation(Evaluation::u1_sigma);
  const Z q = z_of(t, beta);
  const double b_poly = kA[17] * beta + kA[18] * (beta * beta) + kA[19] * ipow(beta, 3);
  return t.s_lead() + kA[11] * ((5.0 * q.z / 12.0 - t.s_y()) * t.dy() + ka[4]) * q.power +
         t.s_beta() * beta - t.s_poly() * b_poly +
         t.s_20() * (ipow_signed(ka[10] + beta, -3) + ka[11] * beta) + kA[21] * ipow(beta, 3) +
         t.s_22() * ipow(beta, 4);
}

template <class Terms>
[[gnu::always_inline]] inline double epsilon_of(const Terms& t, double beta) {
  count_evaluation(Evaluation::u1_epsilon);
  const Z q = z_of(t, beta);
  const double b_poly = kA[17] * beta + kA[18] * (beta * beta) + kA[19] * ipow(beta, 3);
  return t.e_lead() +
         kA[11] * (q.z * (17.0 * (q.z / 29.0 - t.e_y12()) + t.e_dy()) + t.e_a4() - t.e_ydy()) *
             q.power +
         t.e_beta() * beta - t.e_poly() * b_poly +
         t.e_20() * (ipow_signed(ka[10] + beta, -3) + ka[11] * beta) +
         kA[21] * ka[12] * ipow(beta, 3) + t.e_22() * ipow(beta, 4);
}

// The kept parts at theta, or none when theta is met for the first time in
// the call. The pointer stays valid until the next call of kept_terms.
U1Temperature* kept_terms(double theta) {
  auto& memo = call_memo().subregion1;
  const std::uint64_t key = bits_of(theta);
  if (U1Temperature* kept = memo.find(key)) {
    if (!kept->formed) form_common_terms(*kept, theta);
    return kept;
  }
  memo.claim(key).formed = false;
  return nullptr;
}

// An equation at theta over the kept parts (its own formed when first
// needed) or over parts formed on the spot.
template <class Equation>
double at_temperature(double theta, bool U1Temperature::*ready,
                      void (*form)(U1Temperature&, double), Equation&& equation) {
  if (U1Temperature* k = kept_terms(theta)) {
    if (!(k->*ready)) form(*k, theta);
    return equation(*k);
  }
  return equation(TermsAt1{theta});
}

}  // namespace

double u1_chi(double theta, double beta) {
  return at_temperature(theta, &U1Temperature::volume_ready, form_volume_terms,
                        [&](const auto& t) { return chi_of(t, beta); });
}

double u1_sigma(double theta, double beta) {
  return at_temperature(theta, &U1Temperature::entropy_ready, form_entropy_terms,
                        [&](const auto& t) { return sigma_of(t, beta); });
}

double u1_epsilon(double theta, double beta) {
  return at_temperature(theta, &U1Temperature::enthalpy_ready, form_enthalpy_terms,
                        [&](const auto& t) { return epsilon_of(t, beta); });
}

void U1_F1(const double& theta, const double& beta, double& chi) { chi = u1_chi(theta, beta); }
void U1_F2(const double& theta, const double& beta, double& sigma) {
  sigma = u1_sigma(theta, beta);
}
void U1_F3(const double& theta, const double& beta, double& eps) { eps = u1_epsilon(theta, beta); }

void U1_F1_V(const double& theta, const double& beta, double& chi, double& v) {
  chi = u1_chi(theta, beta);
  v = volume_from_chi(chi);
}

void U1_F2_S(const double& theta, const double& beta, double& sigma, double& s) {
  sigma = u1_sigma(theta, beta);
  s = entropy_from_sigma(sigma);
}

void U1_F3_H(const double& theta, const double& beta, double& eps, double& h) {
  eps = u1_epsilon(theta, beta);
  h = enthalpy_from_epsilon(eps);
}

void U1_F1_P(const double& theta, const double& chi_target, const double& beta_start,
             const double& beta_end, double& beta, double& p) {
  const double th = theta;
  search_and_convert([th](double x) { return u1_chi(th, x); },
                     {.target = chi_target, .start = beta_start, .end = beta_end,
                      .direction = Monotony::decreasing},
                     beta, p, bar_from_beta);
}

void U1_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t) {
  const double be = beta;
  // Each trial at a new temperature: evaluated on the spot, nothing kept.
  search_and_convert([be](double x) { return epsilon_of(TermsAt1{x}, be); },
                     {.target = eps_target, .start = theta_start, .end = theta_end,
                      .direction = Monotony::increasing},
                     theta, t, celsius_from_theta);
}

}  // namespace vaporcalc::ifc67
