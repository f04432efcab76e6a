// The exports of THREADKIT.dll (threadkit.def): each forwards to its entry point,
// which computes under the default floating-point environment and hands the
// host's back.
#include "float_environment.hpp"
#include "threadkit.h"

ALLE_DLL_EXPORT(GEWDATEN, THREAD_REC)
ALLE_DLL_EXPORT(GEWWAHL, SELECT_REC)
ALLE_DLL_EXPORT(GEWKONTROLLE, CHECK_REC)
