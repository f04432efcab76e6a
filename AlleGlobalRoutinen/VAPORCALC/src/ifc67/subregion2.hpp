// IFC-67 sub-region 2: steam (superheated vapour below 350 degC and, above
// it, the states on the low-pressure side of the boundary line beta_L).
//
// Base equations in reduced variables (Gibbs function zeta2(theta, beta)):
// F1 the reduced volume, F2 the reduced entropy, F3 the reduced enthalpy,
// over the terms that depend on theta alone, which the call's memo keeps
// from the second evaluation at a temperature on (subregion2_terms.hpp).
// Wrappers as in sub-region 1; the trials of the temperature search F3_T
// are each at a new temperature, formed on the spot and not kept.
#pragma once

#include "ifc67/call_context.hpp"

namespace vaporcalc::ifc67 {

struct U2 {
  static double F1(CallContext& ctx, double theta, double beta);
  static double F2(CallContext& ctx, double theta, double beta);
  static double F3(CallContext& ctx, double theta, double beta);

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
