// The exports of the Windows DLLs.
//
// Each export is the entry point under the name and calling convention of
// the .def file (standard call on 32-bit x86). The entry point itself
// computes under the default floating-point environment and hands the
// host's back (call_float_environment.hpp, the same guard as on Linux), so
// the export only forwards the call.
#pragma once

#include <cstdint>

// Defines dll_NAME, the export of entry point NAME (see the .def files).
#define ALLE_DLL_EXPORT(name, record_type)                         \
  extern "C" std::int32_t __stdcall dll_##name(record_type* rec) { \
    return name(rec);                                              \
  }
