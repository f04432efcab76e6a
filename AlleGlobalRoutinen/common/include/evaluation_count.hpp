// Counts of base-equation evaluations, for the benchmark suite.
//
// With ALLE_COUNT_EVALUATIONS defined (CMake option of the same name, off in
// the release build) every base equation adds one to the tally of its kind,
// so a benchmark can tell how many evaluations of each kind one call of an
// entry point makes. Without it the counting compiles to nothing.
//
// Each library names its kinds in an enum whose last enumerator is `count`;
// the tally is kept per thread (a benchmark reads the tally of the thread
// that made the calls, and threads that count at once do not share it) and
// is neither reset nor read by the library itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace alle {

template <class Kind>
struct EvaluationTally {
  std::array<std::uint64_t, static_cast<std::size_t>(Kind::count)> n{};
};

#if defined(ALLE_COUNT_EVALUATIONS)
inline constexpr bool kCountEvaluations = true;

template <class Kind>
inline thread_local EvaluationTally<Kind> g_evaluation_tally{};

template <class Kind>
inline void count_evaluation(Kind k) noexcept {
  ++g_evaluation_tally<Kind>.n[static_cast<std::size_t>(k)];
}

template <class Kind>
inline EvaluationTally<Kind>& evaluation_tally() noexcept {
  return g_evaluation_tally<Kind>;
}
#else
inline constexpr bool kCountEvaluations = false;

template <class Kind>
constexpr void count_evaluation(Kind) noexcept {}
#endif

}  // namespace alle
