// The floating-point environment of a call into the libraries, one guard
// for Linux and the Windows DLLs.
//
// A host may call with floating-point exceptions unmasked (Fortran and
// numerical codes trap invalid operations, division by zero and overflow;
// Delphi programs do so on Windows) or with another rounding direction or
// x87 precision (32-bit Visual C++ programs run the x87 unit in double
// precision). Under unmasked exceptions a NaN in a record would trap inside
// the library and kill the host; under directed rounding or another
// precision the results would change. Every entry point therefore computes
// under the default environment (round to nearest, every exception masked,
// no flushing of denormals, x87 extended precision) and hands the host its
// own environment back as it was, the exception flags included: what the
// call raised is not left behind, what the host had raised before stays
// raised.
//
// On x86-64 Linux the library's code and the C library routines it calls
// (exp, log, pow, sin, ...) compute in SSE registers only, so the guard
// deals with the SSE control and status register alone: it reads the
// register (the one costly step, about 12 ns), loads the default only where
// the host's control differs from it, and loads the host's register back at
// the end, which also drops every flag the call raised. The x87 unit is
// neither used nor changed by a call there. Where code may compute in the
// x87 unit (32-bit x86, and the Windows DLLs of both architectures, whose
// mingw-w64 runtime computes exp, log and pow in the x87 unit), the x87
// control word is handled the same way, and the x87 environment is
// rewritten only when the call changed the x87 exception flags. The Windows
// exports (windows/float_environment.hpp) call the entry points as they
// are, guard included.
#pragma once

#include <cstdint>

#if !(defined(__x86_64__) || defined(__i386__))
#include <cfenv>
#endif

namespace alle {

#if defined(__i386__) || defined(_WIN32)
#define ALLE_GUARD_X87 1
#endif

#if defined(__x86_64__) || defined(__i386__)
class CallFloatEnvironment {
 public:
  CallFloatEnvironment() {
    asm volatile("stmxcsr %0" : "=m"(host_mxcsr_) : : "memory");
    if ((host_mxcsr_ & ~kMxcsrFlags) != kDefaultMxcsr) load_mxcsr(kDefaultMxcsr);
#if defined(ALLE_GUARD_X87)
    asm volatile("fnstcw %0\n\tfnstsw %1" : "=m"(host_x87_control_), "=m"(host_x87_status_) : : "memory");
    if (host_x87_control_ != kDefaultX87Control) load_x87_control(kDefaultX87Control);
#endif
  }
  ~CallFloatEnvironment() {
    load_mxcsr(host_mxcsr_);
#if defined(ALLE_GUARD_X87)
    std::uint16_t x87_status;
    asm volatile("fnstsw %0" : "=m"(x87_status) : : "memory");
    if ((x87_status & kX87Flags) != (host_x87_status_ & kX87Flags)) restore_x87_flags();
    if (host_x87_control_ != kDefaultX87Control) load_x87_control(host_x87_control_);
#endif
  }
  CallFloatEnvironment(const CallFloatEnvironment&) = delete;
  CallFloatEnvironment& operator=(const CallFloatEnvironment&) = delete;

 private:
  static constexpr std::uint32_t kDefaultMxcsr = 0x1F80;  // nearest, all masked, no FTZ/DAZ
  static constexpr std::uint32_t kMxcsrFlags = 0x003F;    // the six exception flags

  static void load_mxcsr(std::uint32_t value) { asm volatile("ldmxcsr %0" : : "m"(value) : "memory"); }
  std::uint32_t host_mxcsr_;

#if defined(ALLE_GUARD_X87)
  static constexpr std::uint16_t kDefaultX87Control = 0x037F;  // extended precision, nearest, all masked
  // Exception flags, stack fault, error summary and busy bit.
  static constexpr std::uint16_t kX87Flags = 0x80FF;

  static void load_x87_control(std::uint16_t value) {
    asm volatile("fldcw %0" : : "m"(value) : "memory");
  }
  // The x87 status word can only be written through the whole environment:
  // store it (which masks every x87 exception), put the host's flags back and
  // load it again.
  void restore_x87_flags() const {
    struct {
      std::uint16_t control, unused_1, status, unused_2;
      std::uint8_t rest[20];
    } env;
    asm volatile("fnstenv %0" : "=m"(env) : : "memory");
    env.status = static_cast<std::uint16_t>((env.status & ~kX87Flags) | (host_x87_status_ & kX87Flags));
    asm volatile("fldenv %0" : : "m"(env) : "memory");
  }
  std::uint16_t host_x87_control_;
  std::uint16_t host_x87_status_;
#endif
};
#else
class CallFloatEnvironment {
 public:
  CallFloatEnvironment() { std::feholdexcept(&host_); std::fesetenv(FE_DFL_ENV); }
  ~CallFloatEnvironment() { std::fesetenv(&host_); }
  CallFloatEnvironment(const CallFloatEnvironment&) = delete;
  CallFloatEnvironment& operator=(const CallFloatEnvironment&) = delete;

 private:
  std::fenv_t host_;
};
#endif

}  // namespace alle
