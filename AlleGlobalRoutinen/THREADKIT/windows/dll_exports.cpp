// The exports of THREADKIT.dll (threadkit.def): each runs its entry point
// under the default floating-point environment and hands the host's back.
#include "float_environment.hpp"
#include "threadkit.h"

extern "C" {

int32_t __stdcall dll_GEWDATEN(THREAD_REC* rec) {
  const alle::DefaultFloatEnvironment environment;
  return GEWDATEN(rec);
}

int32_t __stdcall dll_GEWWAHL(SELECT_REC* rec) {
  const alle::DefaultFloatEnvironment environment;
  return GEWWAHL(rec);
}

int32_t __stdcall dll_GEWKONTROLLE(CHECK_REC* rec) {
  const alle::DefaultFloatEnvironment environment;
  return GEWKONTROLLE(rec);
}

}  // extern "C"
