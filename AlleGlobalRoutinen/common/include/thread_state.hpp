// State that the libraries keep from one call to the next, held per thread.
//
// A host may call the entry points from any number of threads at once. What
// a call leaves for later calls (caches, results that a later call may hand
// back unchanged) belongs to the calling thread: each thread sees what its
// own earlier calls left, and a thread's first call sees the initial value,
// exactly as a single-threaded host does. Working values that every call
// rewrites live on the call's stack instead.
//
//   ALLE_THREAD_STATE(Type, accessor)
//
// defines `Type& accessor() noexcept` (in the enclosing namespace), which
// returns the calling thread's instance of Type. Type must be constant-
// initialisable from Type{} and trivially destructible: no constructor or
// destructor runs per thread, nothing is allocated by the library and no
// thread notification is needed.
//
// On ELF systems this is C++ thread_local storage (the dynamic TLS model of
// a shared library). On Windows, where this compiler would emulate
// thread_local through a runtime key and heap blocks, the instance lives in
// the image's own TLS template (section .tls$, between the CRT's _tls_start
// and _tls_end): the loader gives every thread a copy of the template and
// frees it when the thread ends, with no callback into the library, so
// DisableThreadLibraryCalls stays in force. The thread's copy is found as
// compiled code for __declspec(thread) finds it: the TEB's TLS array (at
// fs:[0x2c] on x86, gs:[0x58] on x86-64), indexed by the image's _tls_index,
// plus the instance's offset in the template.
#pragma once

#include <cstdint>
#include <type_traits>

#if defined(_WIN32) && !defined(__i386__) && !defined(__x86_64__)
#  error "per-thread state: only the x86 and x86-64 Windows image layouts are implemented"
#endif

#if defined(_WIN32)
extern "C" {
// Provided by the CRT's TLS support (tlssup): the first byte of the image's
// TLS template and the index the loader assigns to the image.
extern char _tls_start;
extern unsigned long _tls_index;
}

namespace alle::detail {

// The calling thread's copy of the template object at `initial`.
inline void* thread_copy_of(const void* initial) noexcept {
  const std::uintptr_t offset =
      reinterpret_cast<std::uintptr_t>(initial) - reinterpret_cast<std::uintptr_t>(&_tls_start);
  char** blocks;
#if defined(__x86_64__)
  asm("movq %%gs:0x58, %0" : "=r"(blocks));
#else
  asm("movl %%fs:0x2c, %0" : "=r"(blocks));
#endif
  return blocks[_tls_index] + offset;
}

}  // namespace alle::detail

#  define ALLE_THREAD_STATE(Type, accessor)                                              \
    static_assert(std::is_trivially_destructible_v<Type>, "per-thread state: no destructor"); \
    [[gnu::section(".tls$")]] constinit Type accessor##_template{};                       \
    Type& accessor() noexcept {                                                           \
      return *static_cast<Type*>(::alle::detail::thread_copy_of(&accessor##_template));    \
    }
#else
#  define ALLE_THREAD_STATE(Type, accessor)                                              \
    static_assert(std::is_trivially_destructible_v<Type>, "per-thread state: no destructor"); \
    Type& accessor() noexcept {                                                           \
      static constinit thread_local Type instance{};                                      \
      return instance;                                                                    \
    }
#endif
