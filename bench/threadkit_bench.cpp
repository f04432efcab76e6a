// Thread library entry points, each called as a host calls it, with their
// evaluation-count bound: GEWDATEN (thread only, stud with torque, pipe
// thread), GEWWAHL per count method, GEWKONTROLLE. The cost of one lookup is
// measured with the request the entry point makes (for GEWWAHL a stud or
// reduced-shank bolt of M20, dimensions only).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "construction_check.hpp"
#include "evaluation_bound.hpp"
#include "bench_requests.hpp"
#include "thread_evaluations.hpp"
#include "thread_lookup.hpp"
#include "threadkit.h"

namespace {

using Costs = bench::Costs<threadkit::Evaluation>;
using alle::bench::thread_request;

double lookup_ns(const threadkit::LookupArgs& given, const threadkit::LookupResults& results) {
  threadkit::LookupArgs a = given;
  threadkit::LookupResults r = results;
  return bench::cost_ns([&] {
    a = given;
    benchmark::DoNotOptimize(&a);
    threadkit::MASSTABELLE(a, r);
    benchmark::ClobberMemory();
  });
}

// The lookup of GEWDATEN for the record (the arguments it hands over).
double gewdaten_lookup_ns(const THREAD_REC& rec) {
  threadkit::LookupArgs a{};
  alle::blank(a.MSG_1);
  alle::blank(a.MSG_2);
  a.STATUS = rec.STATUS;
  a.D_NOM = rec.D_NOM;
  alle::copy_in(a.PIPE_SIZE, rec.PIPE_SIZE);
  a.D_HOLE_IN = rec.D_HOLE_IN;
  alle::copy_in(a.KIND, rec.KIND);
  a.MU_HEAD = rec.MU_HEAD;
  a.MU_THREAD = rec.MU_THREAD;
  a.F_PIPE_A = rec.F_PIPE_A;
  a.F_PIPE_B = rec.F_PIPE_B;
  threadkit::LookupResults r{};
  r.PITCH = rec.PITCH > 0.0f ? rec.PITCH : 0.0f;
  return lookup_ns(a, r);
}

template <class Call>
void report(benchmark::State& state, const Costs& costs, Call&& call) {
  bench::report_evaluations<threadkit::Evaluation>(state, costs, threadkit::kEvaluationNames,
                                                   call);
}

void run_gewdaten(benchmark::State& state, THREAD_REC rec) {
  const float d_nom = rec.D_NOM;
  const float pitch = rec.PITCH;
  for (auto _ : state) {
    rec.D_NOM = d_nom;
    rec.PITCH = pitch;
    benchmark::DoNotOptimize(&rec);
    benchmark::DoNotOptimize(GEWDATEN(&rec));
  }
  rec.D_NOM = d_nom;
  rec.PITCH = pitch;
  Costs costs{};
  costs[static_cast<std::size_t>(threadkit::Evaluation::lookup)] = gewdaten_lookup_ns(rec);
  report(state, costs, [&] { GEWDATEN(&rec); });
}

// Limits of a fine metric thread, no part.
void BM_GEWDATEN_MetricThread(benchmark::State& state) {
  run_gewdaten(state, thread_request(20.0f, "  ", 1.5f));
}
BENCHMARK(BM_GEWDATEN_MetricThread);

// A stud with its nut, friction and torque.
void BM_GEWDATEN_StudWithTorque(benchmark::State& state) {
  run_gewdaten(state, thread_request(20.0f, "SS", 0.0f));
}
BENCHMARK(BM_GEWDATEN_StudWithTorque);

// A pipe thread: the size is found among 26 texts.
void BM_GEWDATEN_PipeThread(benchmark::State& state) {
  THREAD_REC rec = thread_request(0.0f, "  ", 0.0f);
  std::memcpy(rec.PIPE_SIZE, "2 1/2 ", 6);
  rec.F_PIPE_A = 1;
  run_gewdaten(state, rec);
}
BENCHMARK(BM_GEWDATEN_PipeThread);


void BM_GEWWAHL(benchmark::State& state) {
  SELECT_REC rec = alle::bench::flange_request(1u << state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(&rec);
    benchmark::DoNotOptimize(GEWWAHL(&rec));
  }
  threadkit::LookupArgs a{};
  alle::blank(a.MSG_1);
  alle::blank(a.MSG_2);
  alle::blank(a.PIPE_SIZE);
  a.STATUS = threadkit::kStatusDimensionsOnly;
  a.D_NOM = 20.0f;
  alle::copy_in(a.KIND, rec.KIND);
  Costs costs{};
  costs[static_cast<std::size_t>(threadkit::Evaluation::lookup)] = lookup_ns(a, {});
  report(state, costs, [&] { GEWWAHL(&rec); });
}
// The argument is the method bit: 29 area, 30, 31 and 28 iterative.
BENCHMARK(BM_GEWWAHL)->Arg(29)->Arg(30)->Arg(31)->Arg(28);

void BM_GEWKONTROLLE(benchmark::State& state) {
  CHECK_REC rec;
  std::memset(&rec, 0, sizeof rec);
  rec.D_BOLT_CIRCLE = 300.0f;
  rec.N_BOLTS = 16;
  rec.W_CORNERS = 33.53f;
  rec.D_TOOL_A = 42.8f;
  rec.D_TOOL_B = 46.0f;
  rec.D_INNER = 200.0f;
  rec.D_TOOL_C = 30.0f;
  rec.CHECK_BITS = 15;
  for (auto _ : state) {
    rec.RESULT_BITS = 0;
    benchmark::DoNotOptimize(&rec);
    GEWKONTROLLE(&rec);
    benchmark::DoNotOptimize(rec.RESULT_BITS);
  }
  Costs costs{};
  costs[static_cast<std::size_t>(threadkit::Evaluation::construction_check)] =
      bench::cost_ns([&] {
        std::int32_t bits = 0;
        benchmark::DoNotOptimize(&rec);
        threadkit::SCHRAUBE_KONSTRUKTION_KONTROLLE(
            rec.D_BOLT_CIRCLE, rec.SPARE_A, rec.N_BOLTS, rec.W_CORNERS, rec.SPARE_B, rec.D_TOOL_A,
            rec.D_TOOL_B, rec.D_INNER, rec.D_TOOL_C, rec.CHECK_BITS, bits);
        benchmark::DoNotOptimize(bits);
      });
  report(state, costs, [&] {
    rec.RESULT_BITS = 0;
    GEWKONTROLLE(&rec);
  });
}
BENCHMARK(BM_GEWKONTROLLE);

}  // namespace
