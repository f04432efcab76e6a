// IFC-67 sub-region 3: near-critical and supercritical states above 350 degC
// up to the boundary line beta_L.
//
// The fundamental equation is a Helmholtz function psi3(theta, chi): F1
// gives the reduced pressure, F2 the reduced entropy and F3 the reduced
// enthalpy, all from theta and chi. The wrappers of the sub-region
// interface (subregion.hpp) take theta and beta and first find chi with
// the volume search over the sub-region's volume bracket, kept in the
// call's memo; when that search gives up, its last trial is used as the
// volume. F1_P is the equation itself.
#pragma once

#include "ifc67/call_context.hpp"

namespace vaporcalc::ifc67 {

struct U3 {
  static double F1(double theta, double chi);
  static double F2(double theta, double chi);
  static double F3(double theta, double chi);

  // The terms of the reduced pressure that depend on theta alone, formed
  // once for all the trials of a volume search at one temperature: theta -
  // 1, its square and cube, 5 C41 (theta - 1) theta^-23 and the sum over
  // C6nu. F1_at gives the reduced pressure from them and chi: the same
  // operations, and so the same value, as F1(theta, chi). Sub-region 4
  // adds its correction to them.
  struct PressureTerms {
    double t1;
    double t1_2;
    double t1_3;
    double a;
    double row6;
  };
  static PressureTerms pressure_terms(double theta);
  static double F1_at(const PressureTerms& th, double chi);

  // The reduced volume at theta and beta (F1_V's chi).
  static double chi_of(CallContext& ctx, double theta, double beta);

  // chi with F1(theta, chi) = beta over the volume bracket 0.0013 ... 0.02
  // m3/kg; v in m3/kg.
  static void F1_V(CallContext& ctx, const double& theta, const double& beta, double& chi,
                   double& v);
  static void F2_S(CallContext& ctx, const double& theta, const double& beta, double& sigma,
                   double& s);
  static void F3_H(CallContext& ctx, const double& theta, const double& beta, double& eps,
                   double& h);
  static void F1_P(CallContext& ctx, const double& theta, const double& chi,
                   const double& beta_start, const double& beta_end, double& beta, double& p);
  // theta with F3(theta, chi(theta)) = eps_target at the pressure beta.
  static void F3_T(CallContext& ctx, const double& beta, const double& eps_target,
                   const double& theta_start, const double& theta_end, double& theta, double& t);
};

}  // namespace vaporcalc::ifc67
