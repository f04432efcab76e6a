// IFC-67 sub-region 2: steam (superheated vapour below 350 degC and, above
// it, the states on the low-pressure side of the boundary line beta_L).
//
// Base equations in reduced variables (Gibbs function zeta2(theta, beta)):
// U2_F1 the reduced volume, U2_F2 the reduced entropy, U2_F3 the reduced
// enthalpy. Wrappers as in sub-region 1.
#pragma once

namespace vaporcalc {
struct CallMemo;
}

namespace vaporcalc::ifc67 {

void U2_F1(const double& theta, const double& beta, double& chi);
void U2_F2(const double& theta, const double& beta, double& sigma);
void U2_F3(const double& theta, const double& beta, double& eps);

void U2_F1_V(const double& theta, const double& beta, double& chi, double& v);
void U2_F2_S(const double& theta, const double& beta, double& sigma, double& s);
void U2_F3_H(const double& theta, const double& beta, double& eps, double& h);

// The same with the memo of the running call given instead of looked up.
void U2_F1_V(const double& theta, const double& beta, double& chi, double& v, CallMemo& memo);
void U2_F2_S(const double& theta, const double& beta, double& sigma, double& s, CallMemo& memo);
void U2_F3_H(const double& theta, const double& beta, double& eps, double& h, CallMemo& memo);

// beta with U2_F1(theta, beta) = chi_target; p in bar.
void U2_F1_P(const double& theta, const double& chi_target, const double& beta_start,
             const double& beta_end, double& beta, double& p);
// theta with U2_F3(theta, beta) = eps_target; t in degC.
void U2_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t);

double u2_chi(double theta, double beta);
double u2_sigma(double theta, double beta);
double u2_epsilon(double theta, double beta);
double u2_chi(double theta, double beta, CallMemo& memo);
double u2_sigma(double theta, double beta, CallMemo& memo);
double u2_epsilon(double theta, double beta, CallMemo& memo);

}  // namespace vaporcalc::ifc67
