// IFC-67 sub-region 3: near-critical and supercritical states above 350 degC
// up to the boundary line beta_L.
//
// The fundamental equation is a Helmholtz function psi3(theta, chi): U3_F1
// gives the reduced pressure, U3_F2 the reduced entropy and U3_F3 the reduced
// enthalpy, all from theta and chi. The entropy, enthalpy and temperature
// wrappers take theta and beta and first find chi with the volume search
// over the sub-region's volume bracket; when that inner search gives up, its
// last trial is used as the volume.
#pragma once

namespace vaporcalc {
struct CallMemo;
}

namespace vaporcalc::ifc67 {

void U3_F1(const double& theta, const double& chi, double& beta);
void U3_F2(const double& theta, const double& chi, double& sigma);
void U3_F3(const double& theta, const double& chi, double& eps);

void U3_F1_P(const double& theta, const double& chi, double& beta, double& p);
// chi with U3_F1(theta, chi) = beta_target; v in m3/kg.
void U3_F1_V(const double& theta, const double& beta_target, const double& chi_start,
             const double& chi_end, double& chi, double& v);
void U3_F2_S(const double& theta, const double& beta, double& sigma, double& s);
void U3_F3_H(const double& theta, const double& beta, double& eps, double& h);

// The same with the memo of the running call given instead of looked up.
void U3_F1_V(const double& theta, const double& beta_target, const double& chi_start,
             const double& chi_end, double& chi, double& v, CallMemo& memo);
void U3_F2_S(const double& theta, const double& beta, double& sigma, double& s, CallMemo& memo);
void U3_F3_H(const double& theta, const double& beta, double& eps, double& h, CallMemo& memo);
// theta with U3_F3(theta, chi(theta)) = eps_target at the pressure beta.
void U3_F3_T(const double& beta, const double& eps_target, const double& theta_start,
             const double& theta_end, double& theta, double& t);

// The derivatives of psi3 at theta and chi: reduced pressure, entropy and
// enthalpy. Sub-region 4 adds its correction to them.
double u3_beta(double theta, double chi);
double u3_sigma(double theta, double chi);
double u3_epsilon(double theta, double chi);

// The terms of the reduced pressure that depend on theta alone, formed once
// for all the trials of a volume search at one temperature: theta - 1, its
// square and cube, 5 C41 (theta - 1) theta^-23 and the sum over C6nu.
struct Psi3Pressure {
  double t1;
  double t1_2;
  double t1_3;
  double a;
  double row6;
};
Psi3Pressure psi3_pressure_terms(double theta);
// The reduced pressure from those terms and chi: the same operations, and so
// the same value, as u3_beta(theta, chi).
double u3_beta_at(const Psi3Pressure& th, double chi);

// The reduced volume of sub-region 3 at theta and beta, searched over the
// volume bracket 0.0013 ... 0.02 m3/kg (last trial when the search gives up).
double u3_chi_of(double theta, double beta);
double u3_chi_of(double theta, double beta, CallMemo& memo);

}  // namespace vaporcalc::ifc67
