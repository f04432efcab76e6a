// Loading, binding and calling for the test hosts, and the call log.
#include "record_bytes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace alle::testing {
namespace {

std::map<const unsigned char*, std::size_t>& live_records() {
  static std::map<const unsigned char*, std::size_t> records;
  return records;
}

std::size_t record_size_at(const void* data) {
  const auto& records = live_records();
  const auto it = records.find(static_cast<const unsigned char*>(data));
  return it == records.end() ? 0 : it->second;
}

// The log of calls, one line per call:
//   TEST CALL_NO ENTRY_POINT RESULT SIZE HEX_BEFORE HEX_AFTER
// CALL_NO counts the calls within one test from 1; a record of unknown size
// is logged as "-".
class CallLog {
 public:
  CallLog() {
    const char* path = std::getenv("ALLE_RECORD_LOG");
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "a");
  }
  ~CallLog() {
    if (file_ != nullptr) std::fclose(file_);
  }
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  bool active() const { return file_ != nullptr; }

  void write(const std::string& entry, std::int32_t result, const std::string& before,
             const std::string& after, std::size_t size) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info == nullptr
                                 ? std::string("-")
                                 : std::string(info->test_suite_name()) + "." + info->name();
    call_no_ = test == test_ ? call_no_ + 1 : 1;
    test_ = test;
    std::fprintf(file_, "%s %d %s %ld %zu %s %s\n", test.c_str(), call_no_, entry.c_str(),
                 static_cast<long>(result), size, before.c_str(), after.c_str());
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
  std::string test_;
  int call_no_ = 0;
};

CallLog& call_log() {
  static CallLog log;
  return log;
}

std::string hex(const void* data, std::size_t size) {
  if (size == 0) return "-";
  static const char digits[] = "0123456789abcdef";
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string s(2 * size, '0');
  for (std::size_t i = 0; i < size; ++i) {
    s[2 * i] = digits[bytes[i] >> 4];
    s[2 * i + 1] = digits[bytes[i] & 15];
  }
  return s;
}

#if defined(_WIN32)

// The floating-point environment a host calls with: the x87 control word and
// the SSE control and status register.
struct FloatEnvironment {
  std::uint16_t x87_control;
  std::uint32_t mxcsr;
  bool operator==(const FloatEnvironment&) const = default;
};

// An environment that hosts really leave behind: x87 in double precision (as
// Visual C++ runtimes set it), invalid operation, division by zero and
// overflow unmasked in both units (as Delphi runtimes set them), and SSE
// rounding toward zero with denormals flushed. The libraries must compute as
// under the default environment and hand this one back unchanged.
constexpr FloatEnvironment kHostileEnvironment{0x0272, 0xF940};

struct CallOutcome {
  std::int32_t result;
  std::int32_t removed;  // bytes of arguments the callee took off the stack (x86)
  FloatEnvironment after;
};

#if defined(__x86_64__)
// x64: one calling convention, the caller keeps the stack aligned and cleans
// it up. Calls fn(record) under the environment `env` and returns the
// environment the call left; the host's own is restored afterwards.
CallOutcome call_entry(EntryPoint::Raw fn, void* record, FloatEnvironment env) {
  FloatEnvironment own;
  FloatEnvironment after;
  asm volatile("fnstcw %0\n\tstmxcsr %1\n\tfnclex\n\tfldcw %2\n\tldmxcsr %3"
               : "=m"(own.x87_control), "=m"(own.mxcsr)
               : "m"(env.x87_control), "m"(env.mxcsr)
               : "memory");
  const std::int32_t result = fn(record);
  asm volatile("fnstcw %0\n\tstmxcsr %1\n\tfnclex\n\tfldcw %2\n\tldmxcsr %3"
               : "=m"(after.x87_control), "=m"(after.mxcsr)
               : "m"(own.x87_control), "m"(own.mxcsr)
               : "memory");
  return {result, 0, after};
}
#else
constexpr std::int32_t kStdcallArgumentBytes = 4;

// Calls fn(record) under the environment `env`, with the stack `skew` bytes
// (0, 4, 8 or 12) below a 16-byte boundary at the call, and measures how far
// the stack pointer moved across the call (a standard-call entry point
// removes its 4-byte argument) and the environment the call left. The host's
// own environment is restored afterwards.
CallOutcome call_stdcall(EntryPoint::Raw fn, void* record, std::uint32_t skew,
                         FloatEnvironment env) {
  std::int32_t result;
  std::int32_t removed;
  std::uint32_t saved_sp;
  FloatEnvironment own;
  FloatEnvironment after;
  asm volatile(
      "fnstcw %[own_cw]\n\t"
      "stmxcsr %[own_mx]\n\t"
      "fnclex\n\t"
      "fldcw %[env_cw]\n\t"
      "ldmxcsr %[env_mx]\n\t"
      "movl %%esp, %[saved]\n\t"
      "andl $-16, %%esp\n\t"
      "subl %[skew], %%esp\n\t"
      "pushl %[record]\n\t"
      "movl %%esp, %[removed]\n\t"
      "call *%[fn]\n\t"
      "negl %[removed]\n\t"
      "addl %%esp, %[removed]\n\t"
      "movl %[saved], %%esp\n\t"
      "fnstcw %[after_cw]\n\t"
      "stmxcsr %[after_mx]\n\t"
      "fnclex\n\t"
      "fldcw %[own_cw]\n\t"
      "ldmxcsr %[own_mx]\n\t"
      : "=a"(result), [removed] "=&D"(removed), [saved] "=&S"(saved_sp), [skew] "+c"(skew),
        [record] "+d"(record), [own_cw] "=m"(own.x87_control), [own_mx] "=m"(own.mxcsr),
        [after_cw] "=m"(after.x87_control), [after_mx] "=m"(after.mxcsr)
      : [fn] "b"(fn), [env_cw] "m"(env.x87_control), [env_mx] "m"(env.mxcsr)
      : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
  return {result, removed, after};
}
#endif
#endif

}  // namespace

namespace detail {
void enroll_record(const unsigned char* data, std::size_t size) { live_records()[data] = size; }
void withdraw_record(const unsigned char* data) { live_records().erase(data); }
}  // namespace detail

std::int32_t EntryPoint::operator()(void* record) const {
  CallLog& log = call_log();
  const std::size_t size = log.active() ? record_size_at(record) : 0;
  const std::string before = log.active() ? hex(record, size) : std::string();
#if defined(_WIN32)
  // Every call under the hostile environment; on x86 every stack alignment
  // in turn.
  const FloatEnvironment env = kHostileEnvironment;
#if defined(__x86_64__)
  const CallOutcome outcome = call_entry(raw_, record, env);
#else
  static std::uint32_t calls = 0;
  const CallOutcome outcome = call_stdcall(raw_, record, 4 * (calls++ % 4), env);
  if (outcome.removed != kStdcallArgumentBytes) {
    ADD_FAILURE() << name_ << " removed " << outcome.removed
                  << " bytes of arguments from the stack; the standard call removes "
                  << kStdcallArgumentBytes;
  }
#endif
  if (!(outcome.after == env)) {
    ADD_FAILURE() << std::hex << name_ << " changed the floating-point environment: x87 control "
                  << env.x87_control << " -> " << outcome.after.x87_control << ", MXCSR "
                  << env.mxcsr << " -> " << outcome.after.mxcsr;
  }
  const std::int32_t result = outcome.result;
#else
  const std::int32_t result = raw_(record);
#endif
  if (log.active()) log.write(name_, result, before, hex(record, size), size);
  return result;
}

void PrintTo(const EntryPoint& e, std::ostream* os) {
  *os << (e.raw_ == nullptr ? std::string("(unbound)") : e.name_);
}

#if defined(_WIN32)
// Loading a DLL must leave the host's floating-point environment alone: the
// library is loaded under the hostile environment and must hand it back.
LoadedLibrary::LoadedLibrary(const char* path) : handle_(nullptr) {
  FloatEnvironment own;
  FloatEnvironment after;
  const FloatEnvironment env = kHostileEnvironment;
  asm volatile("fnstcw %0\n\tstmxcsr %1\n\tfnclex\n\tfldcw %2\n\tldmxcsr %3"
               : "=m"(own.x87_control), "=m"(own.mxcsr)
               : "m"(env.x87_control), "m"(env.mxcsr)
               : "memory");
  handle_ = LoadLibraryA(path);
  asm volatile("fnstcw %0\n\tstmxcsr %1\n\tfnclex\n\tfldcw %2\n\tldmxcsr %3"
               : "=m"(after.x87_control), "=m"(after.mxcsr)
               : "m"(own.x87_control), "m"(own.mxcsr)
               : "memory");
  if (!(after == env)) {
    ADD_FAILURE() << std::hex << "loading " << path
                  << " changed the floating-point environment: x87 control " << env.x87_control
                  << " -> " << after.x87_control << ", MXCSR " << env.mxcsr << " -> "
                  << after.mxcsr;
  }
}
LoadedLibrary::~LoadedLibrary() {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}
EntryPoint LoadedLibrary::bind(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  const FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle_), name);
  if (symbol == nullptr) return nullptr;
  // Through the generic function pointer type: FARPROC has no parameters.
  return EntryPoint(reinterpret_cast<EntryPoint::Raw>(reinterpret_cast<void (*)()>(symbol)), name);
}
#else
LoadedLibrary::LoadedLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
LoadedLibrary::~LoadedLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}
EntryPoint LoadedLibrary::bind(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) return nullptr;
  return EntryPoint(reinterpret_cast<EntryPoint::Raw>(symbol), name);
}
#endif

}  // namespace alle::testing
