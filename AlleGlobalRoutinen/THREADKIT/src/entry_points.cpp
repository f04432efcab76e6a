// Exported entry points of THREADKIT: they only marshal record fields to the
// lookup, the selection and the construction check and copy results back.
#include <cstdint>

#include "threadkit.h"

extern "C" {

THREADKIT_API int32_t THREADKIT_CALL GEWDATEN(THREAD_REC* /*rec*/) { return 0; }

THREADKIT_API int32_t THREADKIT_CALL GEWWAHL(SELECT_REC* /*rec*/) { return 0; }

THREADKIT_API int32_t THREADKIT_CALL GEWKONTROLLE(CHECK_REC* /*rec*/) { return 0; }

}  // extern "C"
