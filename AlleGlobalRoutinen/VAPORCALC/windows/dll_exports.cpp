// The exports of VAPORCALC.dll (vaporcalc.def): each forwards to its entry point,
// which computes under the default floating-point environment and hands the
// host's back.
#include "float_environment.hpp"
#include "vaporcalc.h"

ALLE_DLL_EXPORT(VAPORCALC, STEAM_REC)
ALLE_DLL_EXPORT(B_ISEX1, ISEX_REC)
ALLE_DLL_EXPORT(B_CP1, CP_REC)
