// The terms of the sub-region 2 equations that depend on the reduced
// temperature alone: the powers X^0 ... X^54 of X = exp(b (1 - theta)), the
// boundary line at theta and the sums formed from them. Kept per
// temperature for the entry-point call (call_context.hpp) from the second
// evaluation at that temperature on; the entropy and the enthalpy terms
// when an equation first needs them. The
// equations read them through the same member functions as the terms formed
// on the spot (subregion2.cpp).
#pragma once

#include "ifc67/powers.hpp"

namespace vaporcalc::ifc67 {

inline constexpr int kMaxXExponent = 54;
using XPowers = PowerTable<kMaxXExponent>;

struct U2Temperature {
  bool formed;  // false: theta met once, nothing formed yet
  XPowers xp;
  double beta_l;   // boundary line beta_L(theta)
  double dbeta_l;  // its slope
  double bx_[9][3];      // B_mu,lambda X^z(mu, lambda), mu = 1 ... 8
  double q_;             // sum of B_9,lambda X^lambda
  double r_term_[3][2];  // b_mu,lambda X^x(mu, lambda) of the denominators, mu = 6 ... 8
  bool entropy_ready;
  double log_term_;  // B_00 ln theta
  double ideal_s_;
  double inner_s_[6];  // mu = 1 ... 5
  double boundary_s_;
  bool enthalpy_ready;
  double ideal_e_;
  double inner_e_[6];  // mu = 1 ... 5
  double boundary_e_;

  double bx(int mu, int lambda) const { return bx_[mu][lambda - 1]; }
  double q() const { return q_; }
  double r_term(int row, int lambda) const { return r_term_[row][lambda - 1]; }
  double log_term() const { return log_term_; }
  double ideal_s() const { return ideal_s_; }
  double inner_s(int mu) const { return inner_s_[mu]; }
  double boundary_s() const { return boundary_s_; }
  double ideal_e() const { return ideal_e_; }
  double inner_e(int mu) const { return inner_e_[mu]; }
  double boundary_e() const { return boundary_e_; }
};

}  // namespace vaporcalc::ifc67
