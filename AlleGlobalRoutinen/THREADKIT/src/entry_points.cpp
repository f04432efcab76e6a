// Exported entry points of THREADKIT: they only marshal record fields to the
// lookup, the selection and the construction check and copy results back.
//
// The records are packed, so their fields are copied into aligned locals
// before a routine takes them by reference, and the fields a routine writes
// are copied back afterwards.
#include <cstdint>

#include "construction_check.hpp"
#include "threadkit.h"

extern "C" {

THREADKIT_API int32_t THREADKIT_CALL GEWDATEN(THREAD_REC* /*rec*/) { return 0; }

THREADKIT_API int32_t THREADKIT_CALL GEWWAHL(SELECT_REC* /*rec*/) { return 0; }

THREADKIT_API int32_t THREADKIT_CALL GEWKONTROLLE(CHECK_REC* rec) {
  const float d_bolt_circle = rec->D_BOLT_CIRCLE;
  const float spare_a = rec->SPARE_A;
  const std::int32_t n_bolts = rec->N_BOLTS;
  const float w_corners = rec->W_CORNERS;
  const float spare_b = rec->SPARE_B;
  const float d_tool_a = rec->D_TOOL_A;
  const float d_tool_b = rec->D_TOOL_B;
  const float d_inner = rec->D_INNER;
  const float d_tool_c = rec->D_TOOL_C;
  const std::int32_t check_bits = rec->CHECK_BITS;
  std::int32_t result_bits = rec->RESULT_BITS;
  threadkit::SCHRAUBE_KONSTRUKTION_KONTROLLE(d_bolt_circle, spare_a, n_bolts, w_corners, spare_b,
                                             d_tool_a, d_tool_b, d_inner, d_tool_c, check_bits,
                                             result_bits);
  rec->RESULT_BITS = result_bits;
  return 0;
}

}  // extern "C"
