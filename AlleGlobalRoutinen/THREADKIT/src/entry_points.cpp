// Exported entry points of THREADKIT: they only marshal record fields to the
// lookup, the selection and the construction check and copy results back.
//
// The records are packed, so their fields are copied into aligned locals
// before a routine takes them by reference, and the fields a routine may
// write are copied back afterwards, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bolt_selection.hpp"
#include "call_float_environment.hpp"
#include "construction_check.hpp"
#include "thread_lookup.hpp"
#include "thread_state.hpp"
#include "threadkit.h"

namespace {

using threadkit::LookupArgs;
using threadkit::LookupResults;

// The pitch and the thirty results of GEWDATEN live here from call to call,
// per thread: a lookup path that does not compute a result leaves its value
// from the calling thread's most recent call that did (0 before any).
ALLE_THREAD_STATE(LookupResults, thread_results)

// The storage is copied to the record from PITCH on as one block: each of
// its fields must sit where the record has the field of the same name.
#define THREADKIT_SAME_PLACE(field)                                                              \
  static_assert(offsetof(LookupResults, field) ==                                                \
                    offsetof(THREAD_REC, field) - offsetof(THREAD_REC, PITCH),                   \
                "LookupResults::" #field " is not where THREAD_REC has it");                     \
  static_assert(sizeof(LookupResults::field) == sizeof(THREAD_REC::field), #field);
THREADKIT_RESULT_FIELDS(THREADKIT_SAME_PLACE)
#undef THREADKIT_SAME_PLACE
static_assert(sizeof(LookupResults) == sizeof(THREAD_REC) - offsetof(THREAD_REC, PITCH),
              "the pitch and the thirty results fill the record from PITCH to its end");

template <class T>
T load(const void* field) {
  T value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

template <class T>
void store(void* field, const T& value) {
  std::memcpy(field, &value, sizeof value);
}

unsigned char* field_at(void* rec, std::size_t offset) {
  return static_cast<unsigned char*>(rec) + offset;
}

}  // namespace

extern "C" {

THREADKIT_API int32_t THREADKIT_CALL GEWDATEN(THREAD_REC* rec) {
  const alle::CallFloatEnvironment environment;
  LookupArgs a;  // the lookup blanks both messages first
  a.STATUS = rec->STATUS;
  a.D_NOM = load<float>(field_at(rec, offsetof(THREAD_REC, D_NOM)));
  alle::copy_in(a.PIPE_SIZE, rec->PIPE_SIZE);
  a.SPARE_1 = rec->SPARE_1;
  a.SPARE_2 = rec->SPARE_2;
  a.D_HOLE_IN = rec->D_HOLE_IN;
  alle::copy_in(a.KIND, rec->KIND);
  a.MU_HEAD = rec->MU_HEAD;
  a.MU_THREAD = rec->MU_THREAD;
  a.F_STUD = rec->F_STUD;
  a.F_WAISTED = rec->F_WAISTED;
  a.F_CAP_4762 = rec->F_CAP_4762;
  a.F_SET_4026 = rec->F_SET_4026;
  a.F_SET_4028 = rec->F_SET_4028;
  a.F_HEX_4014 = rec->F_HEX_4014;
  a.F_HEX_4017 = rec->F_HEX_4017;
  a.F_NUT_4032 = rec->F_NUT_4032;
  a.F_NUT_2510 = rec->F_NUT_2510;
  a.F_CAPNUT_2510 = rec->F_CAPNUT_2510;
  a.F_PIPE_A = rec->F_PIPE_A;
  a.F_PIPE_B = rec->F_PIPE_B;
  a.F_METRIC = rec->F_METRIC;

  LookupResults& results = thread_results();
  const float pitch = rec->PITCH;
  results.PITCH = pitch > 0.0f ? pitch : 0.0f;

  threadkit::MASSTABELLE(a, results);

  rec->STATUS = a.STATUS;
  store(field_at(rec, offsetof(THREAD_REC, D_NOM)), a.D_NOM);
  alle::copy_back(rec->PIPE_SIZE, a.PIPE_SIZE);
  std::memcpy(field_at(rec, offsetof(THREAD_REC, PITCH)), &results, sizeof results);

  if (!threadkit::has_message(a)) return 0;
  if (rec->LANG == 1) alle::copy_back_padded(rec->MSG_TEXT, a.MSG_1);
  if (rec->LANG == 2) alle::copy_back_padded(rec->MSG_TEXT, a.MSG_2);
  return 1;
}

THREADKIT_API int32_t THREADKIT_CALL GEWWAHL(SELECT_REC* rec) {
  const alle::CallFloatEnvironment environment;
  threadkit::Text80 msg_1 = alle::blank_text<80>();
  threadkit::Text80 msg_2 = alle::blank_text<80>();
  threadkit::Text4 spare_text;
  alle::copy_in(spare_text, rec->SPARE_TEXT);
  threadkit::Text2 kind;
  alle::copy_in(kind, rec->KIND);
  const threadkit::SelectionInputs inputs{
      rec->A_REQ, rec->D_IN_USE, rec->SPARE_C, rec->N_MIN, rec->D_BOLT_CIRCLE, rec->D_INNER,
      rec->SPARE_D, rec->L_REF, rec->Z_1A, rec->F_1, rec->K_1A, rec->F_2, rec->Z_2, rec->K_2,
      rec->F_3, rec->Z_3, rec->Z_1B, rec->K_1B, rec->Z_1C, rec->K_1C, rec->METHOD_BITS};
  // The selection fills both row lists completely at every call: they are
  // the call's own.
  threadkit::RowList rows_1;
  threadkit::RowList rows_2;
  threadkit::SCHRAUBEN_AUSWAHL(msg_1, msg_2, spare_text, kind, inputs, rows_1, rows_2);
  const threadkit::RowList* rows = rec->LANG == 1 ? &rows_1 : rec->LANG == 2 ? &rows_2 : nullptr;
  if (rows != nullptr) {
    for (std::size_t k = 0; k < rows->size(); ++k) alle::copy_back(rec->ROWS[k], (*rows)[k]);
  }
  return 0;
}

THREADKIT_API int32_t THREADKIT_CALL GEWKONTROLLE(CHECK_REC* rec) {
  const alle::CallFloatEnvironment environment;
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
