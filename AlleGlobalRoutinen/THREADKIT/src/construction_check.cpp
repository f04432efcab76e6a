#include "construction_check.hpp"

#include "bolt_circle.hpp"
#include "thread_evaluations.hpp"

namespace threadkit {
namespace {

// A failure adds bit 1 and its own bit. Bits are ORed, so a bit that is
// already set (bit 1 above all) stays as it is and never carries.
void set_bit(std::int32_t& result_bits, int bit) {
  const std::uint32_t add = (1u << kBitAnyFailure) | (1u << bit);
  result_bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(result_bits) | add);
}

bool half_fits(float a, float bound) { return a / 2.0f < bound; }

}  // namespace

void SCHRAUBE_KONSTRUKTION_KONTROLLE(const float& D_BOLT_CIRCLE, const float& /*SPARE_A*/,
                                     const std::int32_t& N_BOLTS, const float& W_CORNERS,
                                     const float& /*SPARE_B*/, const float& D_TOOL_A,
                                     const float& D_TOOL_B, const float& D_INNER,
                                     const float& D_TOOL_C, const std::int32_t& CHECK_BITS,
                                     std::int32_t& RESULT_BITS) {
  count_evaluation(Evaluation::construction_check);
  // Chord between neighbouring bolts; with no bolts it is not comparable and
  // every chord test fails.
  const float bolt_chord = chord(D_BOLT_CIRCLE, static_cast<float>(N_BOLTS));
  // Radial room between the bolt circle and the inner diameter.
  const float room = D_BOLT_CIRCLE / 2.0f - D_INNER / 2.0f;

  if ((CHECK_BITS & kCheckNeighbours) != 0) {
    if (!pair_fits(W_CORNERS, W_CORNERS, bolt_chord)) {
      set_bit(RESULT_BITS, kBitPartNeighbour);
    } else if (!pair_fits(D_TOOL_B, W_CORNERS, bolt_chord)) {
      set_bit(RESULT_BITS, kBitToolBNeighbour);
    } else if (!pair_fits(D_TOOL_A, W_CORNERS, bolt_chord)) {
      set_bit(RESULT_BITS, kBitToolANeighbour);
    } else if (D_TOOL_B == 0.0f) {
      set_bit(RESULT_BITS, kBitToolBZero);
    }
    if (D_TOOL_A == 0.0f) set_bit(RESULT_BITS, kBitToolAZero);
  }

  if ((CHECK_BITS & kCheckInner) != 0) {
    if (!half_fits(W_CORNERS, room)) {
      set_bit(RESULT_BITS, kBitPartInner);
    } else if (!half_fits(D_TOOL_B, room)) {
      set_bit(RESULT_BITS, kBitToolBInner);
    } else if (!half_fits(D_TOOL_A, room)) {
      set_bit(RESULT_BITS, kBitToolAInner);
    } else if (D_TOOL_B == 0.0f) {
      set_bit(RESULT_BITS, kBitToolBZero);
    }
    if (D_TOOL_A == 0.0f) set_bit(RESULT_BITS, kBitToolAZero);
  }

  if ((CHECK_BITS & kCheckChord) != 0) {
    if (!pair_fits(W_CORNERS, W_CORNERS, bolt_chord)) set_bit(RESULT_BITS, kBitPartChord);
    if (D_TOOL_B > 0.0f) {
      if (!pair_fits(D_TOOL_B, D_TOOL_B, bolt_chord)) set_bit(RESULT_BITS, kBitToolBChord);
    }
    if (D_TOOL_B <= 0.0f) set_bit(RESULT_BITS, kBitToolBNotPositive);
    if (D_TOOL_A > 0.0f) {
      if (!pair_fits(D_TOOL_A, D_TOOL_A, bolt_chord)) set_bit(RESULT_BITS, kBitToolAChord);
    }
    if (D_TOOL_A <= 0.0f) set_bit(RESULT_BITS, kBitToolANotPositive);
  }

  if ((CHECK_BITS & kCheckFurther) != 0) {
    if (!pair_fits(D_TOOL_C, D_TOOL_C, bolt_chord)) set_bit(RESULT_BITS, kBitToolCChord);
  }
}

}  // namespace threadkit
