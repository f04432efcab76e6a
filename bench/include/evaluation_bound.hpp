// The evaluation-count bound of a benchmark.
//
// A call of an entry point makes a fixed number of base-equation
// evaluations (the searches keep their steps and counts). The bound of a
// call is the sum over the kinds of evaluation of count x measured cost of
// one evaluation of that kind; the ratio of the call's measured time to the
// bound tells how much time goes around the evaluations rather than into
// them (1.0: none).
//
// report_evaluations() runs the call once more with the tallies reset and
// adds the counters
//   evals     evaluations per call, all kinds,
//   <KIND>    evaluations per call of each kind that occurs,
//   bound_ns  the bound in ns,
//   ratio     measured time per call / bound.
// The counts need the build option ALLE_COUNT_EVALUATIONS (preset bench);
// without it the benchmark reports its time only.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "evaluation_count.hpp"

namespace bench {

template <class Kind>
inline constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::count);

// ns per evaluation, by kind.
template <class Kind>
using Costs = std::array<double, kKinds<Kind>>;

// Time in ns of one call of f: the fastest of 21 batches of calls, each
// batch about 200 us long, after 20 ms of calls that bring the core up to
// speed (the first costs are measured right at the start of a run). The
// fastest batch is the one least disturbed by other work on the machine.
template <class F>
double cost_ns(F&& f) {
  using clock = std::chrono::steady_clock;
  const auto warm_until = clock::now() + std::chrono::milliseconds(20);
  while (clock::now() < warm_until) f();
  int per_batch = 1;
  for (;;) {
    const auto t0 = clock::now();
    for (int i = 0; i < per_batch; ++i) f();
    const auto t1 = clock::now();
    if (t1 - t0 >= std::chrono::microseconds(200) || per_batch >= (1 << 24)) break;
    per_batch *= 2;
  }
  std::array<double, 21> batches{};
  for (double& b : batches) {
    const auto t0 = clock::now();
    for (int i = 0; i < per_batch; ++i) f();
    const auto t1 = clock::now();
    b = std::chrono::duration<double, std::nano>(t1 - t0).count() / per_batch;
  }
  return *std::min_element(batches.begin(), batches.end());
}

template <class Kind, class Call>
void report_evaluations(benchmark::State& state, const Costs<Kind>& costs,
                        const std::array<std::string_view, kKinds<Kind>>& names, Call&& call) {
#if defined(ALLE_COUNT_EVALUATIONS)
  auto& tally = alle::evaluation_tally<Kind>();
  tally = {};
  call();
  const auto counts = tally.n;
  double evals = 0.0;
  double bound_ns = 0.0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    if (counts[k] == 0) continue;
    const double n = static_cast<double>(counts[k]);
    evals += n;
    bound_ns += n * costs[k];
    state.counters[std::string(names[k])] = n;
  }
  state.counters["evals"] = evals;
  state.counters["bound_ns"] = bound_ns;
  if (bound_ns > 0.0) {
    // time / (iterations x bound): the measured time per call over the bound.
    state.counters["ratio"] =
        benchmark::Counter(bound_ns * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
  }
#else
  (void)state;
  (void)costs;
  (void)names;
  (void)call;
#endif
}

}  // namespace bench
