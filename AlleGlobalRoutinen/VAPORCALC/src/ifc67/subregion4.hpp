// IFC-67 sub-region 4: compressed water between 350 degC and the critical
// temperature.
//
// The Helmholtz function is psi3 of sub-region 3 plus a correction in
// y = (1 - theta) / (1 - theta350) that vanishes on the critical isotherm.
// U4_F1 gives the reduced pressure from theta and chi; U4_F2 and U4_F3 take
// theta and beta and find chi themselves with the volume search over
// 0.0013 ... 0.0032 m3/kg (last trial when that search gives up).
#pragma once

#include "ifc67/subregion3.hpp"

namespace vaporcalc::ifc67 {

void U4_F1(const double& theta, const double& chi, double& beta);
void U4_F2(const double& theta, const double& beta, double& sigma);
void U4_F3(const double& theta, const double& beta, double& eps);

void U4_F1_P(const double& theta, const double& chi, double& beta, double& p);
// chi with U4_F1(theta, chi) = beta_target; v in m3/kg.
void U4_F1_V(const double& theta, const double& beta_target, const double& chi_start,
             const double& chi_end, double& chi, double& v);
void U4_F2_S(const double& theta, const double& beta, double& sigma, double& s);
void U4_F3_H(const double& theta, const double& beta, double& eps, double& h);

// The same with the memo of the running call given instead of looked up.
void U4_F1_V(const double& theta, const double& beta_target, const double& chi_start,
             const double& chi_end, double& chi, double& v, CallMemo& memo);
void U4_F2_S(const double& theta, const double& beta, double& sigma, double& s, CallMemo& memo);
void U4_F3_H(const double& theta, const double& beta, double& eps, double& h, CallMemo& memo);
// theta with U4_F3(theta, beta) = eps_target.
void U4_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t);

double u4_beta(double theta, double chi);
// The theta-only terms of the reduced pressure (psi3's and y^3, y^4, y^32),
// formed once per volume search, and the pressure from them: the same
// value as u4_beta(theta, chi).
struct U4Pressure {
  Psi3Pressure psi3;
  double y3;
  double y4;
  double y32;
};
U4Pressure u4_pressure_terms(double theta);
double u4_beta_at(const U4Pressure& th, double chi);
double u4_sigma(double theta, double beta);
double u4_epsilon(double theta, double beta);
double u4_sigma(double theta, double beta, CallMemo& memo);
double u4_epsilon(double theta, double beta, CallMemo& memo);
// Entropy and enthalpy at a known reduced volume.
double u4_sigma_at(double theta, double chi);
double u4_epsilon_at(double theta, double chi);

}  // namespace vaporcalc::ifc67
