// Test reference: the exact isentropic exponent of IFC-67,
//
//   kappa = -(v/p) (dp/dv)_s,
//
// from the second derivatives of the fundamental equations of the four
// sub-regions, derived by hand from the published equations (Gibbs function
// zeta(theta, beta) of sub-regions 1 and 2, Helmholtz function
// psi(theta, chi) of sub-regions 3 and 4) with the published coefficients
// typed in anew. Nothing here uses the library's routines: the exponent is
// an independent reference for the finite difference along the isentrope.
//
// With a Gibbs function (chi = zeta_b, sigma = -zeta_t, reduced cp = -theta zeta_tt):
//   (dchi/dbeta)_sigma = zeta_bb - zeta_bt^2 / zeta_tt,  kappa = -(chi/beta) / that.
// With a Helmholtz function (beta = -psi_c, sigma = -psi_t):
//   (dbeta/dchi)_sigma = -psi_cc + psi_ct^2 / psi_tt,    kappa = -(chi/beta) * that.
#pragma once

#include <cmath>

namespace vaporcalc::ifc67_exact {

// Value and first and second derivatives of a function of (theta, y), with y
// = beta (Gibbs functions) or chi (Helmholtz functions).
struct Derivs {
  double f = 0.0;
  double t = 0.0;
  double y = 0.0;
  double tt = 0.0;
  double ty = 0.0;
  double yy = 0.0;

  Derivs& operator+=(const Derivs& o) {
    f += o.f;
    t += o.t;
    y += o.y;
    tt += o.tt;
    ty += o.ty;
    yy += o.yy;
    return *this;
  }
};

// A product g(theta) h(y) with the derivatives of its two factors.
inline Derivs separable(double g, double g1, double g2, double h, double h1, double h2) {
  return Derivs{g * h, g1 * h, g * h1, g2 * h, g1 * h1, g * h2};
}

inline constexpr double kTheta350 = 0.9626911787;
inline constexpr double kL[3] = {15.74373327, -34.17061978, 19.31380707};

// ---------------------------------------------------------------------------
// Sub-region 1: Gibbs function zeta1(theta, beta).

inline constexpr double kA[23] = {
    6824.687741,      -542.2063673,     -20966.66205,     39412.86787,      -67332.77739,
    99023.81028,      -109391.1774,     85908.41667,      -45111.68742,     14181.38926,
    -2017.271113,     7.982692717,      -0.02616571843,   0.00152241179,    0.02284279054,
    242.1647003,      1.269716088e-10,  2.074838328e-7,   2.17402035e-8,    1.105710498e-9,
    12.93441934,      1.308119072e-5,   6.047626338e-14};
inline constexpr double ka[13] = {0.0,          0.8438375405, 0.0005362162162, 1.72,
                                  0.07342278489, 0.0497585887, 0.65371543,     1.15e-6,
                                  1.5108e-5,    0.14188,      7.002753165,     0.0002995284926,
                                  0.204};

inline Derivs zeta1(double th, double be) {
  const double* A = kA;
  const double* a = ka;
  Derivs d;
  // A0 theta (1 - ln theta) + sum A_nu theta^(nu-1)
  d.f += A[0] * th * (1.0 - std::log(th));
  d.t += -A[0] * std::log(th);
  d.tt += -A[0] / th;
  for (int nu = 1; nu <= 10; ++nu) {
    d.f += A[nu] * std::pow(th, nu - 1);
    d.t += (nu - 1) * A[nu] * std::pow(th, nu - 2);
    d.tt += (nu - 1) * (nu - 2) * A[nu] * std::pow(th, nu - 3);
  }
  // A11 Z^(12/17) (17 Z/29 - 17 Y/12) = A11 F(Y, Z), Z = Y + sqrt(W)
  {
    const double Y = 1.0 - a[1] * th * th - a[2] * std::pow(th, -6);
    const double Y1 = -2.0 * a[1] * th + 6.0 * a[2] * std::pow(th, -7);
    const double Y2 = -2.0 * a[1] - 42.0 * a[2] * std::pow(th, -8);
    const double W = a[3] * Y * Y - 2.0 * a[4] * th + 2.0 * a[5] * be;
    const double W_t = 2.0 * a[3] * Y * Y1 - 2.0 * a[4];
    const double W_tt = 2.0 * a[3] * (Y1 * Y1 + Y * Y2);
    const double r = std::sqrt(W);
    const double Z = Y + r;
    const double Z_b = a[5] / r;
    const double Z_bb = -a[5] * a[5] / (W * r);
    const double Z_t = Y1 + W_t / (2.0 * r);
    const double Z_tt = Y2 + W_tt / (2.0 * r) - W_t * W_t / (4.0 * W * r);
    const double Z_tb = -a[5] * W_t / (2.0 * W * r);
    const double F = 17.0 / 29.0 * std::pow(Z, 29.0 / 17.0) - 17.0 / 12.0 * Y * std::pow(Z, 12.0 / 17.0);
    const double F_Z = std::pow(Z, 12.0 / 17.0) - Y * std::pow(Z, -5.0 / 17.0);
    const double F_Y = -17.0 / 12.0 * std::pow(Z, 12.0 / 17.0);
    const double F_ZZ = 12.0 / 17.0 * std::pow(Z, -5.0 / 17.0) + 5.0 / 17.0 * Y * std::pow(Z, -22.0 / 17.0);
    const double F_YZ = -std::pow(Z, -5.0 / 17.0);
    d.f += A[11] * F;
    d.y += A[11] * F_Z * Z_b;
    d.yy += A[11] * (F_ZZ * Z_b * Z_b + F_Z * Z_bb);
    d.ty += A[11] * (F_ZZ * Z_t * Z_b + F_YZ * Y1 * Z_b + F_Z * Z_tb);
    d.t += A[11] * (F_Z * Z_t + F_Y * Y1);
    d.tt += A[11] * (F_ZZ * Z_t * Z_t + 2.0 * F_YZ * Z_t * Y1 + F_Z * Z_tt + F_Y * Y2);
  }
  // [A12 + A13 theta + A14 theta^2 + A15 (a6 - theta)^10 + A16 (a7 + theta^19)^-1] beta
  {
    const double u = a[7] + std::pow(th, 19);
    const double P = A[12] + A[13] * th + A[14] * th * th + A[15] * std::pow(a[6] - th, 10) + A[16] / u;
    const double P1 = A[13] + 2.0 * A[14] * th - 10.0 * A[15] * std::pow(a[6] - th, 9) -
                      19.0 * A[16] * std::pow(th, 18) / (u * u);
    const double P2 = 2.0 * A[14] + 90.0 * A[15] * std::pow(a[6] - th, 8) -
                      19.0 * A[16] * (18.0 * std::pow(th, 17) / (u * u) - 38.0 * std::pow(th, 36) / (u * u * u));
    d += separable(P, P1, P2, be, 1.0, 0.0);
  }
  // -(a8 + theta^11)^-1 (A17 beta + A18 beta^2 + A19 beta^3)
  {
    const double u = a[8] + std::pow(th, 11);
    const double g = -1.0 / u;
    const double g1 = 11.0 * std::pow(th, 10) / (u * u);
    const double g2 = 110.0 * std::pow(th, 9) / (u * u) - 242.0 * std::pow(th, 20) / (u * u * u);
    const double h = A[17] * be + A[18] * be * be + A[19] * be * be * be;
    const double h1 = A[17] + 2.0 * A[18] * be + 3.0 * A[19] * be * be;
    const double h2 = 2.0 * A[18] + 6.0 * A[19] * be;
    d += separable(g, g1, g2, h, h1, h2);
  }
  // -A20 theta^18 (a9 + theta^2) [(a10 + beta)^-3 + a11 beta]
  {
    const double g = -A[20] * (a[9] * std::pow(th, 18) + std::pow(th, 20));
    const double g1 = -A[20] * (18.0 * a[9] * std::pow(th, 17) + 20.0 * std::pow(th, 19));
    const double g2 = -A[20] * (306.0 * a[9] * std::pow(th, 16) + 380.0 * std::pow(th, 18));
    const double h = std::pow(a[10] + be, -3) + a[11] * be;
    const double h1 = -3.0 * std::pow(a[10] + be, -4) + a[11];
    const double h2 = 12.0 * std::pow(a[10] + be, -5);
    d += separable(g, g1, g2, h, h1, h2);
  }
  // A21 (a12 - theta) beta^3
  d += separable(A[21] * (a[12] - th), -A[21], 0.0, be * be * be, 3.0 * be * be, 6.0 * be);
  // A22 theta^-20 beta^4
  d += separable(A[22] * std::pow(th, -20), -20.0 * A[22] * std::pow(th, -21),
                 420.0 * A[22] * std::pow(th, -22), std::pow(be, 4), 4.0 * be * be * be,
                 12.0 * be * be);
  return d;
}

// ---------------------------------------------------------------------------
// Sub-region 2: Gibbs function zeta2(theta, beta).

inline constexpr double kI1 = 4.260321148;
inline constexpr double kb = 0.7633333333;
inline constexpr double kB0[6] = {16.83599274, 28.56067796, -54.38923329,
                                  0.4330662834, -0.6547711697, 0.08565182058};
// B_mu,lambda with the exponent z of X; up to three terms per mu = 1 ... 8.
struct Term2 {
  double coefficient;
  int exponent;
};
inline constexpr Term2 kBz[9][3] = {
    {},
    {{0.06670375918, 13}, {1.388983801, 3}, {0.0, 0}},
    {{0.08390104328, 18}, {0.02614670893, 2}, {-0.03373439453, 1}},
    {{0.4520918904, 18}, {0.1069036614, 10}, {0.0, 0}},
    {{-0.5975336707, 25}, {-0.08847535804, 14}, {0.0, 0}},
    {{0.5958051609, 32}, {-0.5159303373, 28}, {0.2075021122, 24}},
    {{0.1190610271, 12}, {-0.09867174132, 11}, {0.0, 0}},
    {{0.1683998803, 24}, {-0.05809438001, 18}, {0.0, 0}},
    {{0.006552390126, 24}, {0.0005710218649, 14}, {0.0, 0}}};
// b_mu,lambda of the denominators, mu = 6 ... 8.
inline constexpr Term2 kbx[9][2] = {{}, {}, {}, {}, {}, {},
                                    {{0.4006073948, 14}, {0.0, 0}},
                                    {{0.08636081627, 19}, {0.0, 0}},
                                    {{-0.8532322921, 54}, {0.3460208861, 27}}};
inline constexpr double kB9[7] = {193.6587558,  -1388.522425, 4126.607219, -6508.211677,
                                  5745.984054, -2693.088365, 523.5718623};

// sum c X^z over the terms and its first and second theta-derivatives
// (dX/dtheta = -b X).
template <std::size_t N>
inline void x_sum(const Term2 (&terms)[N], double X, double& s, double& s1, double& s2) {
  s = s1 = s2 = 0.0;
  for (const Term2& term : terms) {
    if (term.coefficient == 0.0) continue;
    const double v = term.coefficient * std::pow(X, term.exponent);
    s += v;
    s1 += -kb * term.exponent * v;
    s2 += kb * kb * term.exponent * term.exponent * v;
  }
}

inline Derivs zeta2(double th, double be) {
  Derivs d;
  const double X = std::exp(kb * (1.0 - th));
  // I1 theta ln beta
  d += separable(kI1 * th, kI1, 0.0, std::log(be), 1.0 / be, -1.0 / (be * be));
  // B00 theta (1 - ln theta) + sum B0lambda theta^(lambda-1)
  d.f += kB0[0] * th * (1.0 - std::log(th));
  d.t += -kB0[0] * std::log(th);
  d.tt += -kB0[0] / th;
  for (int l = 1; l <= 5; ++l) {
    d.f += kB0[l] * std::pow(th, l - 1);
    d.t += (l - 1) * kB0[l] * std::pow(th, l - 2);
    d.tt += (l - 1) * (l - 2) * kB0[l] * std::pow(th, l - 3);
  }
  // -sum(mu = 1 ... 5) beta^mu N_mu
  for (int mu = 1; mu <= 5; ++mu) {
    double n = 0.0, n1 = 0.0, n2 = 0.0;
    x_sum(kBz[mu], X, n, n1, n2);
    d += separable(-n, -n1, -n2, std::pow(be, mu), mu * std::pow(be, mu - 1),
                   mu * (mu - 1) * std::pow(be, mu - 2));
  }
  // -sum(mu = 6 ... 8) N_mu / R_mu, R_mu = beta^(2-mu) + sum b X^x
  for (int mu = 6; mu <= 8; ++mu) {
    double n = 0.0, n1 = 0.0, n2 = 0.0, c = 0.0, c1 = 0.0, c2 = 0.0;
    x_sum(kBz[mu], X, n, n1, n2);
    x_sum(kbx[mu], X, c, c1, c2);
    const double R = std::pow(be, 2 - mu) + c;
    const double R_b = (2 - mu) * std::pow(be, 1 - mu);
    const double R_bb = (2 - mu) * (1 - mu) * std::pow(be, -mu);
    d.f += -n / R;
    d.y += n * R_b / (R * R);
    d.yy += n * (R_bb / (R * R) - 2.0 * R_b * R_b / (R * R * R));
    d.ty += n1 * R_b / (R * R) - 2.0 * n * R_b * c1 / (R * R * R);
    d.t += -(n1 / R - n * c1 / (R * R));
    d.tt += -(n2 / R - 2.0 * n1 * c1 / (R * R) - n * c2 / (R * R) + 2.0 * n * c1 * c1 / (R * R * R));
  }
  // beta (beta / beta_L)^10 Q = beta^11 g(theta), g = beta_L^-10 Q
  {
    double q = 0.0, q1 = 0.0, q2 = 0.0;
    for (int l = 0; l <= 6; ++l) {
      const double v = kB9[l] * std::pow(X, l);
      q += v;
      q1 += -kb * l * v;
      q2 += kb * kb * l * l * v;
    }
    const double L = kL[0] + kL[1] * th + kL[2] * th * th;
    const double L1 = kL[1] + 2.0 * kL[2] * th;
    const double L2 = 2.0 * kL[2];
    const double g = std::pow(L, -10) * q;
    const double g1 = -10.0 * std::pow(L, -11) * L1 * q + std::pow(L, -10) * q1;
    const double g2 = 110.0 * std::pow(L, -12) * L1 * L1 * q - 10.0 * std::pow(L, -11) * L2 * q -
                      20.0 * std::pow(L, -11) * L1 * q1 + std::pow(L, -10) * q2;
    d += separable(g, g1, g2, std::pow(be, 11), 11.0 * std::pow(be, 10), 110.0 * std::pow(be, 9));
  }
  return d;
}

// ---------------------------------------------------------------------------
// Sub-region 3: Helmholtz function psi3(theta, chi); sub-region 4 adds a
// correction in y = (1 - theta) / (1 - theta350).

inline constexpr double kC0[13] = {-6.8399,       -0.017226042,  -7.77175039,  4.20460752,
                                   -2.76807038,   2.10419707,    -1.14649588,  0.223138085,
                                   0.116250363,   -0.0820900544, 0.0194129239, -0.00169470576,
                                   -4.311577033};
// G_mu(chi) = C_mu1 chi + C_log ln chi + sum(nu = 2 ... n) C_mu,nu chi^(1-nu)
struct GRow {
  double c[11];  // c[1] ... c[n]
  int n;
  double c_log;
};
inline constexpr GRow kG[4] = {
    {},
    {{0.0, 0.708636085, 12.3679455, -12.0389004, 5.40437422, -0.993865043, 0.0627523182}, 6,
     -7.74743016},
    {{0.0, -4.29885092, 43.1430538, -14.1619313, 4.04172459, 1.55546326, -1.66568935,
      0.324881158},
     7, 29.3655325},
    {{0.0, 7.94841842e-6, 80.8859747, -83.615338, 35.8636517, 7.51895954, -12.616064,
      1.09717462, 2.12145492, -0.546529566},
     9, 8.32875413}};
inline constexpr double kC40 = 2.75971776e-6;
inline constexpr double kC41 = -0.000509073985;
inline constexpr double kC50 = 210.636332;
inline constexpr double kC6[5] = {0.05528935335, -0.2336365955, 0.369707142, -0.259641547,
                                  0.06828087013};
inline constexpr double kC7[9] = {-257.1600553, -151.8783715, 22.20723208,
                                  -180.203957,  2357.09622,   -14623.35698,
                                  45429.1663,   -70535.56432, 43815.71428};
inline constexpr double kD[6][5] = {{},
                                    {},
                                    {},
                                    {-1.717616747, 3.526389875, -2.690899373, 0.9070982605,
                                     -0.1138791156},
                                    {1.301023613, -2.642777743, 1.996765362, -0.6661557013,
                                     0.08270860589},
                                    {0.0003426663535, -0.001236521258, 0.001155018309, 0.0, 0.0}};

// G(chi) and its first two chi-derivatives.
inline void g_of(const GRow& row, double chi, double& g, double& g1, double& g2) {
  g = row.c[1] * chi + row.c_log * std::log(chi);
  g1 = row.c[1] + row.c_log / chi;
  g2 = -row.c_log / (chi * chi);
  for (int nu = 2; nu <= row.n; ++nu) {
    g += row.c[nu] * std::pow(chi, 1 - nu);
    g1 += (1 - nu) * row.c[nu] * std::pow(chi, -nu);
    g2 += nu * (nu - 1) * row.c[nu] * std::pow(chi, -nu - 1);
  }
}

inline Derivs psi3(double th, double chi) {
  Derivs d;
  const double e = th - 1.0;
  // chi-only part: C00 + C01 chi + C012 ln chi + sum(nu = 2 ... 11) C0nu chi^(1-nu)
  {
    double h = kC0[0] + kC0[1] * chi + kC0[12] * std::log(chi);
    double h1 = kC0[1] + kC0[12] / chi;
    double h2 = -kC0[12] / (chi * chi);
    for (int nu = 2; nu <= 11; ++nu) {
      h += kC0[nu] * std::pow(chi, 1 - nu);
      h1 += (1 - nu) * kC0[nu] * std::pow(chi, -nu);
      h2 += nu * (nu - 1) * kC0[nu] * std::pow(chi, -nu - 1);
    }
    d += separable(1.0, 0.0, 0.0, h, h1, h2);
  }
  // (theta - 1)^mu G_mu(chi), mu = 1, 2, 3
  for (int mu = 1; mu <= 3; ++mu) {
    double g = 0.0, g1 = 0.0, g2 = 0.0;
    g_of(kG[mu], chi, g, g1, g2);
    const double w = std::pow(e, mu);
    const double w1 = mu * std::pow(e, mu - 1);
    const double w2 = mu == 1 ? 0.0 : mu * (mu - 1) * std::pow(e, mu - 2);
    d += separable(w, w1, w2, g, g1, g2);
  }
  // (theta - 1) theta^-23 (C40 + C41 chi^-5) = (theta^-22 - theta^-23) (...)
  d += separable(std::pow(th, -22) - std::pow(th, -23),
                 -22.0 * std::pow(th, -23) + 23.0 * std::pow(th, -24),
                 506.0 * std::pow(th, -24) - 552.0 * std::pow(th, -25), kC40 + kC41 * std::pow(chi, -5),
                 -5.0 * kC41 * std::pow(chi, -6), 30.0 * kC41 * std::pow(chi, -7));
  // C50 theta ln theta
  d += separable(kC50 * th * std::log(th), kC50 * (std::log(th) + 1.0), kC50 / th, 1.0, 0.0, 0.0);
  // chi^6 sum(nu = 0 ... 4) C6nu theta^-(nu+2)
  {
    double k = 0.0, k1 = 0.0, k2 = 0.0;
    for (int nu = 0; nu <= 4; ++nu) {
      k += kC6[nu] * std::pow(th, -(nu + 2));
      k1 += -(nu + 2) * kC6[nu] * std::pow(th, -(nu + 3));
      k2 += (nu + 2) * (nu + 3) * kC6[nu] * std::pow(th, -(nu + 4));
    }
    d += separable(k, k1, k2, std::pow(chi, 6), 6.0 * std::pow(chi, 5), 30.0 * std::pow(chi, 4));
  }
  // sum(nu = 0 ... 8) C7nu (theta - 1)^(nu+1)
  for (int nu = 0; nu <= 8; ++nu) {
    d += separable(kC7[nu] * std::pow(e, nu + 1), (nu + 1) * kC7[nu] * std::pow(e, nu),
                   nu == 0 ? 0.0 : (nu + 1) * nu * kC7[nu] * std::pow(e, nu - 1), 1.0, 0.0, 0.0);
  }
  return d;
}

inline Derivs psi4(double th, double chi) {
  Derivs d = psi3(th, chi);
  const double w = 1.0 / (1.0 - kTheta350);  // -dy/dtheta
  const double y = (1.0 - th) * w;
  // y^mu E_mu(chi), E_mu = sum(nu = 0 ... 4) D_mu,nu chi^-nu, mu = 3, 4
  for (int mu = 3; mu <= 4; ++mu) {
    double h = 0.0, h1 = 0.0, h2 = 0.0;
    for (int nu = 0; nu <= 4; ++nu) {
      h += kD[mu][nu] * std::pow(chi, -nu);
      h1 += -nu * kD[mu][nu] * std::pow(chi, -nu - 1);
      h2 += nu * (nu + 1) * kD[mu][nu] * std::pow(chi, -nu - 2);
    }
    d += separable(std::pow(y, mu), -w * mu * std::pow(y, mu - 1),
                   w * w * mu * (mu - 1) * std::pow(y, mu - 2), h, h1, h2);
  }
  // y^32 E_5(chi), E_5 = sum(nu = 0 ... 2) D5nu chi^nu
  d += separable(std::pow(y, 32), -32.0 * w * std::pow(y, 31), 992.0 * w * w * std::pow(y, 30),
                 kD[5][0] + kD[5][1] * chi + kD[5][2] * chi * chi, kD[5][1] + 2.0 * kD[5][2] * chi,
                 2.0 * kD[5][2]);
  return d;
}

// The reduced volume of sub-region 3 or 4 (n) at theta and beta: the exact
// root of -psi_chi = beta inside the volume bracket of the sub-region. Below
// the critical temperature an isotherm may cross beta more than once (the
// loop of the liquid-vapour equation): the stable root is the one of
// largest volume on the vapour side (sub-region 3) and of smallest volume
// on the liquid side (sub-region 4). The bracket is scanned from that end,
// and the first crossing refined by bisection.
inline double chi_of(int n, double th, double be) {
  auto beta_at = [n, th](double chi) { return -(n == 3 ? psi3(th, chi) : psi4(th, chi)).y; };
  const double small = 0.0013 / 0.00317;
  const double large = (n == 3 ? 0.02 : 0.0032) / 0.00317;
  const double from = n == 3 ? large : small;
  const double to = n == 3 ? small : large;
  constexpr int kScan = 400;
  double a = from;  // the scanned side of the crossing
  double b = from;
  for (int i = 1; i <= kScan; ++i) {
    b = from * std::pow(to / from, static_cast<double>(i) / kScan);
    if ((beta_at(b) >= be) == (n == 3)) break;
    a = b;
  }
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (a + b);
    if ((beta_at(mid) >= be) == (beta_at(a) >= be)) {
      a = mid;
    } else {
      b = mid;
    }
  }
  return 0.5 * (a + b);
}

// Exact isentropic exponent of sub-region n (1 ... 4) at theta and beta.
inline double kappa_reduced(int n, double th, double be) {
  if (n == 1 || n == 2) {
    const Derivs z = n == 1 ? zeta1(th, be) : zeta2(th, be);
    return -(z.y / be) / (z.yy - z.ty * z.ty / z.tt);
  }
  const double chi = chi_of(n, th, be);
  const Derivs p = n == 3 ? psi3(th, chi) : psi4(th, chi);
  return -(chi / be) * (-p.yy + p.ty * p.ty / p.tt);
}

// The same in engineering units: t in degC, p in bar absolute.
inline double kappa(int n, double t_celsius, double p_bar) {
  return kappa_reduced(n, (t_celsius + 273.15) / 647.3, p_bar * 100000.0 / 22120000.0);
}

}  // namespace vaporcalc::ifc67_exact
