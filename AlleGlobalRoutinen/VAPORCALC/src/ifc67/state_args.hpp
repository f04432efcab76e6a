// The argument list of the state driver: the common currency of the entry
// points, the state engine and the isentropic exponent.
#pragma once

#include <cstdint>

#include "ifc67/band.hpp"
#include "text_field.hpp"

namespace vaporcalc {

using Text80 = alle::Text<80>;
using Text12 = alle::Text<12>;
using Text4 = alle::Text<4>;

// The arguments of B_ZUSTAND, in their order. Units: degC, bar absolute,
// m3/kg, kJ/(kg K), kJ/kg. A task writes only the arguments it computes; all
// others keep the values they came in with. The sub-region text of tasks 8,
// 32, 64, 512 and 1024 is returned as its band (band_text gives the text).
struct StateArgs {
  Text80 msg_de;       // German message
  Text80 msg_en;       // English message
  ifc67::Band band;    // band of tasks 8, 32, 64, 512, 1024; none for the others
  std::int32_t task;   // task word
  double t;
  double p;
  double x;
  double v;
  double s;
  double h;
  double t_sat;
  double p_sat;
  std::int32_t wet;  // 0, or -1 (all bits set) for a two-phase state
  double v_vap;
  double v_liq;
  double s_vap;
  double s_liq;
  double h_vap;
  double h_liq;
  Text12 phase_text;
  std::int32_t phase_no;
};

// A message is present when the German field is not all blanks.
inline bool has_message(const Text80& msg_de) { return !alle::is_blank(msg_de); }

}  // namespace vaporcalc
