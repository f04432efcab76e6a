// What the state driver's sub-region text says of a state's side of the
// saturation line, for the routines that read it back: the mode-99
// recompute and the isentrope searches.
#pragma once

#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

inline constexpr Text80 kRegionSub1 = alle::make_text<80>("Bereich 1");
inline constexpr Text80 kRegionSub2 = alle::make_text<80>("Bereich 2");
inline constexpr Text80 kRegionSub3 = alle::make_text<80>("Bereich 3");
inline constexpr Text80 kRegionSub4 = alle::make_text<80>("Bereich 4");
inline constexpr Text80 kRegionBand12 = alle::make_text<80>("Bereich 1,2");
inline constexpr Text80 kRegionBand34 = alle::make_text<80>("Bereich 3,4");

// Sub-regions 1 and 4: water.
inline bool names_liquid_subregion(const Text80& region_text) {
  return alle::same_text(region_text, kRegionSub1) || alle::same_text(region_text, kRegionSub4);
}

// Sub-regions 2 and 3: steam (up to the critical temperature).
inline bool names_vapour_subregion(const Text80& region_text) {
  return alle::same_text(region_text, kRegionSub2) || alle::same_text(region_text, kRegionSub3);
}

// The saturation bands, whose properties mix both phases by X.
inline bool names_saturation_band(const Text80& region_text) {
  return alle::same_text(region_text, kRegionBand12) || alle::same_text(region_text, kRegionBand34);
}

}  // namespace vaporcalc::ifc67
