// Pressure-medium coefficient of steam, read off a digitised diagram: one
// curve over pressure for saturated steam and one curve over pressure per
// temperature for superheated steam.
#pragma once

#include <cstdint>

#include "ifc67/state_args.hpp"

namespace vaporcalc::relief {

// Reads the coefficient at the pressure `p` (bar absolute) and the
// temperature `t_abs` (K) into `pmc`, in single precision.
//
// `phase_no` 2 or 6 selects the saturated-steam curve (for 2, `t_abs` is
// replaced by the diagram's saturation temperature), 3 the superheated-steam
// table; for any other phase number `pmc` is not computed. Below 2 bar the
// coefficient - whatever `pmc` then holds - is scaled by the ratio of the
// critical outflow function to the one at the back pressure `p_back` with
// the exponent `kappa` (which the outflow function may set to 1.001).
//
// The message fields are written only when the input is rejected (outside
// the diagram, a pressure or temperature that is not a finite number, or a
// superheated state more than 1 K below the diagram's saturation line); then
// `pmc` and `t_abs` keep their values. They are never blanked here.
void B_X(Text80& msg_de, Text80& msg_en, const float& p, const float& p_back, float& kappa,
         float& t_abs, const std::int32_t& phase_no, float& pmc);

}  // namespace vaporcalc::relief
