// IFC-67 sub-region 1: compressed water up to 350 degC.
//
// Base equations in reduced variables (Gibbs function zeta1(theta, beta)):
// U1_F1 the reduced volume, U1_F2 the reduced entropy, U1_F3 the reduced
// enthalpy. Direct wrappers return the reduced value and the engineering
// value; inverse wrappers search their sought variable between start and end
// with the reversing step search and write the engineering value only when
// the search finishes. No routine checks its arguments.
#pragma once

namespace vaporcalc::ifc67 {

void U1_F1(const double& theta, const double& beta, double& chi);
void U1_F2(const double& theta, const double& beta, double& sigma);
void U1_F3(const double& theta, const double& beta, double& eps);

void U1_F1_V(const double& theta, const double& beta, double& chi, double& v);
void U1_F2_S(const double& theta, const double& beta, double& sigma, double& s);
void U1_F3_H(const double& theta, const double& beta, double& eps, double& h);

// beta with U1_F1(theta, beta) = chi_target; p in bar.
void U1_F1_P(const double& theta, const double& chi_target, const double& beta_start,
             const double& beta_end, double& beta, double& p);
// theta with U1_F3(theta, beta) = eps_target; t in degC.
void U1_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t);

// Value-returning forms of the base equations.
double u1_chi(double theta, double beta);
double u1_sigma(double theta, double beta);
double u1_epsilon(double theta, double beta);

}  // namespace vaporcalc::ifc67
