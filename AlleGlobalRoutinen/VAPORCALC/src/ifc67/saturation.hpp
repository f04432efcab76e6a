// Saturation line (K-function) and boundary line between sub-regions 2 and 3
// (L-function) of IFC-67, in reduced variables.
#pragma once

#include "ifc67/call_context.hpp"

namespace vaporcalc::ifc67 {

// IFC-67 boundary line coefficients L0, L1, L2.
inline constexpr double kL0 = 15.74373327;
inline constexpr double kL1 = -34.17061978;
inline constexpr double kL2 = 19.31380707;

// Reduced saturation pressure at the reduced temperature theta, evaluated.
void BETAK_AUS_THETA(const double& theta, double& beta_k);
// Reduced pressure of the boundary line between sub-regions 2 and 3, and its
// slope d(beta_L)/d(theta); inline, as the sub-region 2 equations evaluate
// them at every temperature.
inline void BETAL_AUS_THETA(const double& theta, double& beta_l) {
  beta_l = kL0 + kL1 * theta + kL2 * (theta * theta);
}
inline void BETALS_AUS_THETA(const double& theta, double& dbeta_l) {
  dbeta_l = 2.0 * kL2 * theta + kL1;
}
// Reduced temperature at which the boundary line reaches beta (larger root).
void THETAL_AUS_BETA(const double& beta, double& theta_l);
// Reduced saturation pressure and the saturation pressure in bar, kept in
// the call's memo for the rest of the call.
void PK_AUS_T(CallContext& ctx, const double& theta, double& beta_k, double& p_sat);
// Reduced saturation temperature for beta, searched from theta_start to
// theta_end (each trial evaluates the line afresh); theta_k holds the last
// iterate, t_sat (degC) is written only when the search finishes.
void TK_AUS_P(const double& beta, const double& theta_start, const double& theta_end,
              double& theta_k, double& t_sat);

}  // namespace vaporcalc::ifc67
