// The bands of the region scheme, as the state driver returns them beside
// its results: the single-phase sub-regions, the two-phase bands whose
// sides are mixed by X, and the band around the critical pressure above
// the critical temperature. The German sub-region text of a band is
// written only into the record that the host sees.
#pragma once

#include <cstdint>
#include <string_view>

#include "text_field.hpp"

namespace vaporcalc::ifc67 {

enum class Band : std::uint8_t {
  none,      // no band held (or the task names none)
  sub1,      // water below 350 degC
  sub2,      // steam
  sub3,      // near-critical and supercritical states above 350 degC
  sub4,      // water between 350 degC and the critical temperature
  wet12,     // saturation band below 350 degC: liquid of 1, vapour of 2
  wet34,     // saturation band above 350 degC: vapour of 3, liquid of 4
  wet43,     // the same band as the enthalpy task names it
  critical,  // around the critical pressure: both phases from sub-region 3
};

constexpr std::string_view band_text(Band b) {
  switch (b) {
    case Band::sub1: return "Bereich 1";
    case Band::sub2: return "Bereich 2";
    case Band::sub3: return "Bereich 3";
    case Band::sub4: return "Bereich 4";
    case Band::wet12: return "Bereich 1,2";
    case Band::wet34: return "Bereich 3,4";
    case Band::wet43: return "Bereich 4,3";
    case Band::critical: return "Bereich Tripelpunkt";
    case Band::none: break;
  }
  return "";
}

// The sub-region of a single-phase band, 0 for the others.
constexpr int subregion_of(Band b) {
  switch (b) {
    case Band::sub1: return 1;
    case Band::sub2: return 2;
    case Band::sub3: return 3;
    case Band::sub4: return 4;
    default: return 0;
  }
}

// The water sub-regions: 1, and 4 between 350 degC and the critical
// temperature.
constexpr bool is_liquid_subregion(Band b) { return b == Band::sub1 || b == Band::sub4; }

}  // namespace vaporcalc::ifc67
