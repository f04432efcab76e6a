// What the engine tests need beside the library: a fresh call context
// where a routine takes one, the sub-region text of a driver call, and the
// saturation and boundary lines as values.
#pragma once

#include "ifc67/band.hpp"
#include "ifc67/call_context.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/state_args.hpp"

namespace vaporcalc {

// A new, empty context, as an entry point makes it, for the evaluations of
// one expression: fresh() where a routine takes the context.
struct FreshContext {
  ifc67::CallContext ctx;
  operator ifc67::CallContext&() { return ctx; }
};
inline FreshContext fresh() { return {}; }

// The sub-region text of the band the driver returned, as the record gets
// it.
inline Text80 region_text_of(const StateArgs& a) {
  return alle::make_text<80>(ifc67::band_text(a.band));
}

}  // namespace vaporcalc

namespace vaporcalc::ifc67 {

inline double beta_k_of(double theta) {
  double beta_k = 0.0;
  BETAK_AUS_THETA(theta, beta_k);
  return beta_k;
}
inline double beta_l_of(double theta) {
  double beta_l = 0.0;
  BETAL_AUS_THETA(theta, beta_l);
  return beta_l;
}
inline double theta_l_of(double beta) {
  double theta_l = 0.0;
  THETAL_AUS_BETA(beta, theta_l);
  return theta_l;
}

}  // namespace vaporcalc::ifc67
