// Saturation line (K-function) and boundary line between sub-regions 2 and 3
// (L-function) of IFC-67, in reduced variables.
#pragma once

namespace vaporcalc {
struct CallMemo;
}

namespace vaporcalc::ifc67 {

// IFC-67 boundary line coefficients L0, L1, L2.
inline constexpr double kL0 = 15.74373327;
inline constexpr double kL1 = -34.17061978;
inline constexpr double kL2 = 19.31380707;

// Reduced saturation pressure at the reduced temperature theta.
void BETAK_AUS_THETA(const double& theta, double& beta_k);
// Reduced pressure of the boundary line between sub-regions 2 and 3.
void BETAL_AUS_THETA(const double& theta, double& beta_l);
// Reduced temperature at which the boundary line reaches beta (larger root).
void THETAL_AUS_BETA(const double& beta, double& theta_l);
// Slope d(beta_L)/d(theta) of the boundary line.
void BETALS_AUS_THETA(const double& theta, double& dbeta_l);
// Reduced saturation pressure and the saturation pressure in bar; with the
// memo of the running call given, or looked up.
void PK_AUS_T(const double& theta, double& beta_k, double& p_sat, CallMemo& memo);
void PK_AUS_T(const double& theta, double& beta_k, double& p_sat);
// Reduced saturation temperature for beta, searched from theta_start to
// theta_end; theta_k holds the last iterate, t_sat (degC) is written only
// when the search finishes.
void TK_AUS_P(const double& beta, const double& theta_start, const double& theta_end,
              double& theta_k, double& t_sat);

// Value-returning forms for use inside the engine. beta_k_of keeps each
// value for the rest of the entry-point call (call_memo.hpp);
// beta_k_evaluated evaluates the line afresh, as the trials of the
// saturation-temperature search do.
double beta_k_of(double theta, CallMemo& memo);
double beta_k_of(double theta);
double beta_k_evaluated(double theta);
// The boundary line and its slope, inline: the sub-region 2 equations
// evaluate them at every temperature.
inline double beta_l_of(double theta) { return kL0 + kL1 * theta + kL2 * (theta * theta); }
inline double dbeta_l_of(double theta) { return 2.0 * kL2 * theta + kL1; }
double theta_l_of(double beta);

}  // namespace vaporcalc::ifc67
