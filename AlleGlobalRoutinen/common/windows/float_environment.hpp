// The floating-point environment of a call into a Windows DLL.
//
// 32-bit Windows hosts call with whatever their runtime set up: the x87 unit
// in double precision (Visual C++), or invalid operation, division by zero
// and overflow unmasked in the x87 unit and in SSE (Delphi). 64-bit hosts,
// which compute in SSE, leave the same unmasked exceptions in MXCSR (Delphi
// Win64). Under unmasked exceptions a NaN in a record traps inside the library and the host dies;
// under a changed precision or rounding the runtime's x87-based exp and pow
// round differently. Every export therefore computes under the default
// environment (round to nearest, every exception masked, no flushing of
// denormals, x87 extended precision) and gives the host its own environment
// back as it was, exception flags included.
#pragma once

#include <cstdint>

namespace alle {

class DefaultFloatEnvironment {
 public:
  DefaultFloatEnvironment() {
    // fnstenv also masks every x87 exception until the control word is set.
    asm volatile("fnstenv %0\n\tstmxcsr %1" : "=m"(host_x87_), "=m"(host_mxcsr_) : : "memory");
    const std::uint16_t x87_control = 0x037F;  // extended precision, nearest, all masked
    const std::uint32_t mxcsr = 0x1F80;        // nearest, all masked, no FTZ/DAZ
    asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(x87_control), "m"(mxcsr) : "memory");
  }
  ~DefaultFloatEnvironment() {
    asm volatile("fldenv %0\n\tldmxcsr %1" : : "m"(host_x87_), "m"(host_mxcsr_) : "memory");
  }
  DefaultFloatEnvironment(const DefaultFloatEnvironment&) = delete;
  DefaultFloatEnvironment& operator=(const DefaultFloatEnvironment&) = delete;

 private:
  struct X87Environment {
    std::uint8_t bytes[28];  // control, status and tag words, last instruction and operand
  };
  X87Environment host_x87_;
  std::uint32_t host_mxcsr_;
};

}  // namespace alle

// Defines dll_NAME, the export of entry point NAME (see the .def files): the
// entry point run under the default floating-point environment.
#define ALLE_DLL_EXPORT(name, record_type)                         \
  extern "C" std::int32_t __stdcall dll_##name(record_type* rec) { \
    const alle::DefaultFloatEnvironment environment;               \
    return name(rec);                                              \
  }
