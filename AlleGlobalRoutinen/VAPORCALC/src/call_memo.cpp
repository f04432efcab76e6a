#include "call_memo.hpp"

#include "thread_state.hpp"

namespace vaporcalc {

// Per thread: calls from several threads at once each have their own.
ALLE_THREAD_STATE(CallMemo, call_memo)

}  // namespace vaporcalc
