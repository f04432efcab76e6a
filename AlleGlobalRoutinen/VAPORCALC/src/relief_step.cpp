#include "relief_step.hpp"

#include <cmath>

#include "relief/isentropic_exponent.hpp"
#include "relief/outflow_function.hpp"
#include "relief/pressure_medium.hpp"
#include "units.hpp"

namespace vaporcalc {

namespace {
constexpr float kBackPressure = 1.0f;  // bar absolute
constexpr double kPmcFactor = 0.6211;
}  // namespace

bool relief_coefficient_step(ifc67::CallContext& ctx, SteamWorkingCopy& w, int mode) {
  StateArgs& a = w.state;
  relief::B_ISEX(ctx, a.msg_de, a.msg_en, a.t, a.p, a.x, w.kappa);
  if (has_message(a.msg_de)) return true;
  relief_coefficients(w, mode);
  return false;
}

void relief_coefficients(SteamWorkingCopy& w, int mode) {
  const StateArgs& a = w.state;
  if (w.kappa < 0.0) {
    w.psi = 0.0f;
    w.pmc_psi = 0.0f;
    w.pmc = 0.0f;
    return;
  }

  // Single-precision temporaries: an exponent that the outflow function
  // changes (1.0 becomes 1.001) reaches neither KAPPA nor the diagram.
  {
    const float p = static_cast<float>(a.p);
    float kappa = static_cast<float>(w.kappa);
    relief::B_PSI(p, kBackPressure, kappa, w.psi);
  }
  w.pmc_psi = static_cast<float>(kPmcFactor * std::sqrt(a.v * a.p) / static_cast<double>(w.psi));

  {
    const float p = static_cast<float>(a.p);
    float kappa = static_cast<float>(w.kappa);
    float t_abs = static_cast<float>(a.t + kZeroCelsius);  // what B_X writes here is dropped
    relief::B_X(w.bx_msg_de, w.bx_msg_en, p, kBackPressure, kappa, t_abs, a.phase_no, w.pmc);
  }
  // A state outside the diagram is no error for the caller: the coefficient
  // is zeroed (in mode 99 all three) and the message stays private.
  if (has_message(w.bx_msg_de)) {
    w.pmc = 0.0f;
    if (mode == 99) {
      w.psi = 0.0f;
      w.pmc_psi = 0.0f;
    }
  }
}

}  // namespace vaporcalc
