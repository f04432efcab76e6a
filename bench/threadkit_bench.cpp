// Thread library entry points, each called as a host calls it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "threadkit.h"

namespace {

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
}
BENCHMARK(BM_GEWKONTROLLE);

}  // namespace
