// The IFC-67 state driver.
#pragma once

#include <cstdint>

#include "ifc67/call_context.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/state_args.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc::ifc67 {

// Blanks the message texts, sets the band to none and WET to 0, runs the
// range checks of the task and serves it, in the context of the running
// call.
void B_ZUSTAND(CallContext& ctx, StateArgs& a);

// How the phase task (4) decides at one temperature: a pressure below the
// saturation band is superheated steam (3), one inside it saturated steam
// (2), one above it water (4); above the critical temperature every
// pressure is superheated steam. Formed once, it gives the phase number of
// any pressure at that temperature bit for bit as the task does (for a
// temperature and a pressure inside the ranges of its checks).
struct PhaseBand {
  bool above_critical;
  double beta_low;
  double beta_high;
  double p_sat;  // bar; below the critical temperature only

  std::int32_t phase_no(double p) const {
    const double beta = beta_from_bar(p);
    if (above_critical || beta < beta_low) return 3;
    return beta <= beta_high ? 2 : 4;
  }
};

inline PhaseBand phase_band(CallContext& ctx, double t) {
  PhaseBand band{true, 0.0, 0.0, 0.0};
  const double theta = theta_from_celsius(t);
  if (theta > 1.0) return band;
  double beta_k = 0.0;
  PK_AUS_T(ctx, theta, beta_k, band.p_sat);
  band.above_critical = false;
  band.beta_low = band_low(beta_k);
  band.beta_high = band_high(beta_k);
  return band;
}

// The same band with its edges as pressures: the least pressure whose
// reduced pressure reaches the lower edge and the least whose reduced
// pressure passes the upper edge. beta_from_bar rises with the pressure (a
// product and a quotient of positive constants, each rounded the same
// way), so comparing a pressure with them gives the phase number of the
// band without converting the pressure. For a band of phase_band, whose
// edges are positive and finite.
struct PressureEdges {
  bool above_critical;
  double p_low;
  double p_high;

  std::int32_t phase_no(double p) const {
    if (above_critical || p < p_low) return 3;
    return p < p_high ? 2 : 4;
  }
};

PressureEdges pressure_edges(const PhaseBand& band);

}  // namespace vaporcalc::ifc67
