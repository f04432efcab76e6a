// Bolt-circle construction check: do the part on each bolt, the tools and a
// further diameter leave room next to the neighbouring bolt and toward an
// inner diameter? The answer is a set of failure bits added to a result word.
#pragma once

#include <cstdint>

namespace threadkit {

// CHECK_BITS: which checks run.
inline constexpr std::int32_t kCheckNeighbours = 1;   // check 1
inline constexpr std::int32_t kCheckInner = 2;        // check 2
inline constexpr std::int32_t kCheckChord = 4;        // check 3
inline constexpr std::int32_t kCheckFurther = 8;      // check 4

// RESULT_BITS: bit numbers that the checks set. Every failure also sets
// bit 1 (value 2).
inline constexpr int kBitAnyFailure = 1;
inline constexpr int kBitPartNeighbour = 6;
inline constexpr int kBitToolBNeighbour = 7;
inline constexpr int kBitToolANeighbour = 8;
inline constexpr int kBitToolBZero = 9;
inline constexpr int kBitToolAZero = 11;
inline constexpr int kBitPartInner = 13;
inline constexpr int kBitToolBInner = 14;
inline constexpr int kBitToolAInner = 15;
inline constexpr int kBitPartChord = 16;
inline constexpr int kBitToolBChord = 17;
inline constexpr int kBitToolBNotPositive = 18;
inline constexpr int kBitToolAChord = 19;
inline constexpr int kBitToolANotPositive = 20;
inline constexpr int kBitToolCChord = 26;

// Runs the checks that CHECK_BITS selects, in the order 1, 2, 3, 4, and ORs
// their failure bits into RESULT_BITS; bits already set stay set. The spare
// arguments are part of the call but never read.
void SCHRAUBE_KONSTRUKTION_KONTROLLE(const float& D_BOLT_CIRCLE, const float& SPARE_A,
                                     const std::int32_t& N_BOLTS, const float& W_CORNERS,
                                     const float& SPARE_B, const float& D_TOOL_A,
                                     const float& D_TOOL_B, const float& D_INNER,
                                     const float& D_TOOL_C, const std::int32_t& CHECK_BITS,
                                     std::int32_t& RESULT_BITS);

}  // namespace threadkit
