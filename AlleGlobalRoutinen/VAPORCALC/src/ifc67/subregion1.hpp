// IFC-67 sub-region 1: compressed water up to 350 degC.
//
// Base equations in reduced variables (Gibbs function zeta1(theta, beta)):
// F1 the reduced volume, F2 the reduced entropy, F3 the reduced enthalpy.
// The wrappers of the sub-region interface (subregion.hpp): F1_V, F2_S and
// F3_H convert a base equation, F1_P and F3_T search their sought variable
// between start and end with the reversing step search. The sub-region
// keeps nothing: the context is not read. No routine checks its arguments.
#pragma once

#include "ifc67/call_context.hpp"

namespace vaporcalc::ifc67 {

struct U1 {
  static double F1(double theta, double beta);
  static double F2(double theta, double beta);
  static double F3(double theta, double beta);

  static void F1_V(CallContext& ctx, const double& theta, const double& beta, double& chi,
                   double& v);
  static void F2_S(CallContext& ctx, const double& theta, const double& beta, double& sigma,
                   double& s);
  static void F3_H(CallContext& ctx, const double& theta, const double& beta, double& eps,
                   double& h);
  // beta with F1(theta, beta) = chi_target; p in bar.
  static void F1_P(CallContext& ctx, const double& theta, const double& chi_target,
                   const double& beta_start, const double& beta_end, double& beta, double& p);
  // theta with F3(theta, beta) = eps_target; t in degC.
  static void F3_T(CallContext& ctx, const double& beta, const double& eps_target,
                   const double& theta_start, const double& theta_end, double& theta, double& t);
};

}  // namespace vaporcalc::ifc67
