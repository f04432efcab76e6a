// Dimensions of the parts on a thread and of the tools that tighten them:
// spanners and hexagon keys, hexagon nuts, hexagon head bolts and screws,
// socket head cap screws, socket set screws, and the nuts, cap nuts and
// thread data of reduced-shank bolts (DIN 2510). The diameter chart names
// the row of each table that belongs to a diameter. Lengths in millimetres;
// a standard is the number of its DIN or ISO standard (0 = none). Rows are
// numbered from 1; a row number outside a table reads as a blank row (0).
#pragma once

#include <array>

#include "table_row.hpp"

namespace threadkit {

// Spanner or hexagon key: width across flats, outer head diameter of a ring
// spanner, outer diameter of a socket, standard of the tool.
struct SpannerRow {
  float SW;
  float head_d;
  float socket_d;
  float standard;
};
inline constexpr int kSpannerRowCount = 45;
extern const std::array<SpannerRow, kSpannerRowCount> SPANNER_TABLE;

// A part whose table gives a bearing diameter (bearing face, head or point
// diameter) and its standard.
struct BearingRow {
  float bearing_d;
  float standard;
};
inline constexpr int kNut4032RowCount = 24;
inline constexpr int kHex4014RowCount = 24;
inline constexpr int kHex4017RowCount = 20;
inline constexpr int kSet4026RowCount = 11;
inline constexpr int kSet4028RowCount = 11;
inline constexpr int kNut2510RowCount = 18;
inline constexpr int kCapnut2510RowCount = 18;
extern const std::array<BearingRow, kNut4032RowCount> NUT_4032_TABLE;
extern const std::array<BearingRow, kHex4014RowCount> HEX_4014_TABLE;
extern const std::array<BearingRow, kHex4017RowCount> HEX_4017_TABLE;
extern const std::array<BearingRow, kSet4026RowCount> SET_4026_TABLE;
extern const std::array<BearingRow, kSet4028RowCount> SET_4028_TABLE;
extern const std::array<BearingRow, kNut2510RowCount> NUT_2510_TABLE;
extern const std::array<BearingRow, kCapnut2510RowCount> CAPNUT_2510_TABLE;

// Socket head cap screw: head diameter, standard and two counterbore
// diameters (0 = none).
struct CapScrewRow {
  float head_d;
  float standard;
  float counterbore_1;
  float counterbore_2;
};
inline constexpr int kCap4762RowCount = 19;
extern const std::array<CapScrewRow, kCap4762RowCount> CAP_4762_TABLE;

// Thread of a reduced-shank bolt: limits of the major, pitch and minor
// diameters, the reduced shank diameter and two further lengths.
struct WaistedBoltRow {
  float d_max;
  float d_min;
  float d2_max;
  float d2_min;
  float d3_max;
  float d3_min;
  float shank_d;
  float c8;
  float c9;
};
inline constexpr int kBolt2510RowCount = 18;
extern const std::array<WaistedBoltRow, kBolt2510RowCount> BOLT_2510_TABLE;

}  // namespace threadkit
