// The sub-region texts of the state driver, for the routines that read
// them back: the mode-99 recompute (the side of the saturation line) and
// the isentrope searches (the side and the sub-region of each state).
#pragma once

#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

inline constexpr Text80 kRegionSub1 = alle::make_text<80>("Bereich 1");
inline constexpr Text80 kRegionSub2 = alle::make_text<80>("Bereich 2");
inline constexpr Text80 kRegionSub3 = alle::make_text<80>("Bereich 3");
inline constexpr Text80 kRegionSub4 = alle::make_text<80>("Bereich 4");
inline constexpr Text80 kRegionBand12 = alle::make_text<80>("Bereich 1,2");
inline constexpr Text80 kRegionBand34 = alle::make_text<80>("Bereich 3,4");
// The band around the critical pressure above the critical temperature,
// both phases from sub-region 3.
inline constexpr Text80 kRegionCritical = alle::make_text<80>("Bereich Tripelpunkt");

// Sub-regions 1 and 4: water.
inline bool names_liquid_subregion(const Text80& region_text) {
  return alle::same_text(region_text, kRegionSub1) || alle::same_text(region_text, kRegionSub4);
}

}  // namespace vaporcalc::ifc67
