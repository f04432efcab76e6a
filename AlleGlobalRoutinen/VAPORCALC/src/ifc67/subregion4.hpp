// IFC-67 sub-region 4: compressed water between 350 degC and the critical
// temperature.
//
// The Helmholtz function is psi3 of sub-region 3 plus a correction in
// y = (1 - theta) / (1 - theta350) that vanishes on the critical isotherm.
// F1 gives the reduced pressure from theta and chi; F2 and F3 take theta
// and beta and find chi themselves with the volume search over 0.0013 ...
// 0.0032 m3/kg, kept in the call's memo (last trial when that search gives
// up). The wrappers of the sub-region interface (subregion.hpp) convert
// them; F1_P is the equation itself.
#pragma once

#include "ifc67/call_context.hpp"
#include "ifc67/subregion3.hpp"

namespace vaporcalc::ifc67 {

struct U4 {
  static double F1(double theta, double chi);
  static double F2(CallContext& ctx, double theta, double beta);
  static double F3(CallContext& ctx, double theta, double beta);

  // The theta-only terms of the reduced pressure (psi3's and y^3, y^4,
  // y^32), formed once per volume search, and the pressure from them: the
  // same value as F1(theta, chi).
  struct PressureTerms {
    U3::PressureTerms psi3;
    double y3;
    double y4;
    double y32;
  };
  static PressureTerms pressure_terms(double theta);
  static double F1_at(const PressureTerms& th, double chi);
  // Entropy and enthalpy at a known reduced volume.
  static double F2_at(double theta, double chi);
  static double F3_at(double theta, double chi);

  // chi with F1(theta, chi) = beta over the volume bracket 0.0013 ...
  // 0.0032 m3/kg; v in m3/kg.
  static void F1_V(CallContext& ctx, const double& theta, const double& beta, double& chi,
                   double& v);
  static void F2_S(CallContext& ctx, const double& theta, const double& beta, double& sigma,
                   double& s);
  static void F3_H(CallContext& ctx, const double& theta, const double& beta, double& eps,
                   double& h);
  static void F1_P(CallContext& ctx, const double& theta, const double& chi,
                   const double& beta_start, const double& beta_end, double& beta, double& p);
  // theta with F3(theta, beta) = eps_target.
  static void F3_T(CallContext& ctx, const double& beta, const double& eps_target,
                   const double& theta_start, const double& theta_end, double& theta, double& t);
};

}  // namespace vaporcalc::ifc67
