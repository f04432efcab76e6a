// Outflow function of isentropic nozzle flow of a gas or vapour.
#pragma once

namespace vaporcalc::relief {

// psi of the flow from the pressure `p` into the back pressure `p_back` (any
// one pressure unit) for the isentropic exponent `kappa`. Single precision:
// operands, result and the stored intermediates are floats, each expression
// between them is evaluated in double.
//
// An exponent of exactly 1.0, at which the formulas divide by zero, is
// replaced by 1.001 in the caller's variable. A pressure ratio of 1 or more
// (no flow or reverse flow) gives 0.01, never 0, so that a caller may divide
// by psi. No message.
void B_PSI(const float& p, const float& p_back, float& kappa, float& psi);

}  // namespace vaporcalc::relief
