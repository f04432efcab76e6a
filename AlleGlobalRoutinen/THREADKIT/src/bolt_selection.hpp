// Bolt selection: for a bolted flange, which bolt sizes in which even count
// carry the given loads. Every candidate diameter of a fixed list is looked
// up, its smallest sufficient bolt count found by one of four methods,
// adjusted to whole or half degrees of pitch angle, checked for room for
// nuts and spanners, and written as one 80-character row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text_field.hpp"

namespace threadkit {

using Text80 = alle::Text<80>;
using Text4 = alle::Text<4>;
using Text2 = alle::Text<2>;

inline constexpr std::size_t kSelectionRows = 23;
using RowList = std::array<Text80, kSelectionRows>;

// The 21 numbers of the selection, in record order (mm; forces and
// strengths in the caller's units, whose ratio force / strength is mm2).
struct SelectionInputs {
  float A_REQ;          // required total core cross-section
  float D_IN_USE;       // nominal diameter of the bolts now in use
  float SPARE_C;
  float N_MIN;          // smallest bolt count, and the count that ends the search
  float D_BOLT_CIRCLE;
  float D_INNER;        // inner diameter that the bolts must clear
  float SPARE_D;
  float L_REF;          // reference length of the bit-31 method
  float Z_1A;           // load case 1: factors Z and strengths K, force F_1
  float F_1;
  float K_1A;
  float F_2;            // load case 2
  float Z_2;
  float K_2;            // strength of load cases 2 and 3
  float F_3;            // load case 3
  float Z_3;
  float Z_1B;
  float K_1B;           // 0 = none
  float Z_1C;
  float K_1C;           // 0 = none
  std::int32_t METHOD_BITS;
};

// METHOD_BITS.
inline constexpr std::uint32_t kCheckNeighbourFit = 1u << 0;
inline constexpr std::uint32_t kCheckRadialFit = 1u << 1;
inline constexpr std::uint32_t kMethod28 = 1u << 28;
inline constexpr std::uint32_t kMethodArea = 1u << 29;
inline constexpr std::uint32_t kMethod30 = 1u << 30;
inline constexpr std::uint32_t kMethod31 = 1u << 31;

// Notes of a row.
inline constexpr std::string_view kNoteSocketOnly = "Nur mit Steckschl\x81" "ssel nach DIN 3124";
inline constexpr std::string_view kNoteInUse = "Eingesetztes Gewinde";
inline constexpr std::string_view kNoteInUseJoin = "Eingesetztes Gewinde , ";
inline constexpr std::string_view kFreeRow = "FREI";

// Allowance of load case 1 for the bit-31 and bit-28 methods from the
// requirement r0 of that case without it: 3 up to 20, (65 - r0) / 15 below
// 50, 1 from 50 on (continuous at both edges).
float allowance_31(float r0);

// Fills both row lists (the same text in each): one row per candidate of
// the list for KIND ("SS" studs, "DS" reduced-shank bolts), "FREI" for a
// candidate that does not qualify and for the rows after the list. The
// messages are handed to the lookup and not looked at.
void SCHRAUBEN_AUSWAHL(Text80& MSG_1, Text80& MSG_2, const Text4& SPARE_TEXT, const Text2& KIND,
                       const SelectionInputs& inputs, RowList& LIST_1, RowList& LIST_2);

}  // namespace threadkit
