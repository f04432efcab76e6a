// The exports of VAPORCALC.dll (vaporcalc.def): each runs its entry point
// under the default floating-point environment and hands the host's back.
#include "float_environment.hpp"
#include "vaporcalc.h"

extern "C" {

int32_t __stdcall dll_VAPORCALC(STEAM_REC* rec) {
  const alle::DefaultFloatEnvironment environment;
  return VAPORCALC(rec);
}

int32_t __stdcall dll_B_ISEX1(ISEX_REC* rec) {
  const alle::DefaultFloatEnvironment environment;
  return B_ISEX1(rec);
}

int32_t __stdcall dll_B_CP1(CP_REC* rec) {
  const alle::DefaultFloatEnvironment environment;
  return B_CP1(rec);
}

}  // extern "C"
