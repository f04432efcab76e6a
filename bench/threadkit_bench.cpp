// Thread library entry points, each called as a host calls it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "threadkit.h"

namespace {

THREAD_REC thread_request(float d_nom, const char* kind, float pitch) {
  THREAD_REC rec;
  std::memset(&rec, 0, sizeof rec);
  rec.LANG = 1;
  rec.D_NOM = d_nom;
  rec.MU_HEAD = 0.14f;
  rec.MU_THREAD = 0.12f;
  std::memset(rec.PIPE_SIZE, ' ', sizeof rec.PIPE_SIZE);
  std::memcpy(rec.KIND, kind, 2);
  rec.PITCH = pitch;
  return rec;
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
