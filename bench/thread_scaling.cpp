// Throughput of every entry point of the built shared libraries at 1, 2, 4,
// ... threads up to the processors of the machine, as speed-up over one
// thread. Each thread calls one entry point in a loop over its own copies of
// a few typical records for a fixed wall-clock time. A repetition runs every
// thread count once; a speed-up is the median over the repetitions of the
// ratio to the same repetition's one-thread run.
//
//   thread_scaling LIBVAPORCALC.so LIBTHREADKIT.so [SECONDS_PER_RUN [REPETITIONS [NAME...]]]
//
// With names (e.g. "VAPORCALC mode 3" GEWDATEN) only those rows are run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_requests.hpp"
#include "shared_library.hpp"
#include "threadkit.h"
#include "vaporcalc.h"

namespace {

using Raw = std::int32_t (*)(void*);
using Bytes = std::vector<unsigned char>;

template <class Rec>
Bytes bytes_of(const Rec& r) {
  Bytes b(sizeof r);
  std::memcpy(b.data(), &r, sizeof r);
  return b;
}

STEAM_REC steam(double mode, double p_gauge, double t, double x) {
  STEAM_REC r;
  std::memset(&r, 0, sizeof r);
  r.MODE = mode;
  r.P_GAUGE = p_gauge;
  r.T = t;
  r.X = x;
  return r;
}

// Superheated steam and water over the working range of relief devices.
std::vector<Bytes> mode3_records() {
  std::vector<Bytes> v;
  for (double p : {1.0, 9.0, 40.0, 100.0, 160.0})
    for (double t : {150.0, 250.0, 350.0, 450.0, 550.0}) v.push_back(bytes_of(steam(3.0, p, t, 1.0)));
  return v;
}

std::vector<Bytes> mode2_records() {
  std::vector<Bytes> v;
  for (double p : {0.5, 9.0, 40.0, 100.0, 160.0})
    for (double x : {0.9, 1.0}) v.push_back(bytes_of(steam(2.0, p, 0.0, x)));
  return v;
}

std::vector<Bytes> isex_records() {
  std::vector<Bytes> v;
  for (double p : {2.0, 10.0, 50.0, 120.0})
    for (double t : {250.0, 400.0, 520.0})
      v.push_back(bytes_of(alle::bench::isex_request(t, p, 1.0)));
  return v;
}

std::vector<Bytes> cp_records() {
  std::vector<Bytes> v;
  for (double p : {1.0, 50.0, 230.0, 400.0})
    for (double t : {50.0, 300.0, 380.0, 600.0, 900.0}) v.push_back(bytes_of(CP_REC{p, t, 0.0}));
  return v;
}

std::vector<Bytes> gewdaten_records() {
  std::vector<Bytes> v;
  for (float d : {8.0f, 12.0f, 16.0f, 20.0f, 24.0f, 30.0f, 36.0f, 48.0f})
    for (const char* kind : {"  ", "SS", "DS"})
      v.push_back(bytes_of(alle::bench::thread_request(d, kind)));
  return v;
}

std::vector<Bytes> gewwahl_records() {
  std::vector<Bytes> v;
  for (float d_circle : {200.0f, 300.0f, 450.0f})
    for (std::uint32_t method : {1u << 28, 1u << 29, 1u << 30}) {  // count methods
      v.push_back(bytes_of(alle::bench::flange_request(method, d_circle)));
    }
  return v;
}

std::vector<Bytes> gewkontrolle_records() {
  std::vector<Bytes> v;
  for (std::int32_t n : {8, 12, 16, 24}) {
    CHECK_REC r;
    std::memset(&r, 0, sizeof r);
    r.D_BOLT_CIRCLE = 300.0f;
    r.N_BOLTS = n;
    r.W_CORNERS = 30.0f;
    r.D_TOOL_A = 40.0f;
    r.D_TOOL_B = 45.0f;
    r.D_INNER = 200.0f;
    r.D_TOOL_C = 50.0f;
    r.CHECK_BITS = 7;
    v.push_back(bytes_of(r));
  }
  return v;
}

struct alignas(64) Counter {
  std::uint64_t calls = 0;
};

// Calls per second of `threads` threads together for about `seconds`.
double throughput(Raw call, const std::vector<Bytes>& records, unsigned threads, double seconds) {
  std::atomic<unsigned> ready{0};
  std::atomic<bool> go{false};
  std::atomic<bool> stop{false};
  std::vector<Counter> counts(threads);
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) {
    pool.emplace_back([&, i] {
      std::vector<Bytes> mine = records;  // the thread's own records
      Bytes work(mine.front().size());
      ready.fetch_add(1);
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      std::uint64_t n = 0;
      std::size_t k = i % mine.size();
      while (!stop.load(std::memory_order_relaxed)) {
        for (int j = 0; j < 16; ++j) {
          std::memcpy(work.data(), mine[k].data(), work.size());  // a fresh record, as a host fills it
          call(work.data());
          k = k + 1 == mine.size() ? 0 : k + 1;
        }
        n += 16;
      }
      counts[i].calls = n;
    });
  }
  while (ready.load() < threads) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  go.store(true, std::memory_order_release);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop.store(true);
  for (auto& t : pool) t.join();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::uint64_t total = 0;
  for (const Counter& c : counts) total += c.calls;
  return static_cast<double>(total) / elapsed;
}

Raw bind(void* lib, const char* name) { return bench::bind_entry<Raw>("thread_scaling", lib, name); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIBVAPORCALC LIBTHREADKIT [SECONDS [REPETITIONS [NAME...]]]\n",
                 argv[0]);
    return 2;
  }
  void* steam_lib = bench::open_library("thread_scaling", argv[1]);
  void* thread_lib = bench::open_library("thread_scaling", argv[2]);
  const double seconds = argc > 3 ? std::atof(argv[3]) : 0.5;
  const int repetitions = argc > 4 ? std::atoi(argv[4]) : 3;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<unsigned> counts;
  for (unsigned n = 1; n < cores; n *= 2) counts.push_back(n);
  counts.push_back(cores);

  struct Bench {
    const char* name;
    Raw call;
    std::vector<Bytes> records;
  };
  const std::vector<Bench> benches = {
      {"VAPORCALC mode 3", bind(steam_lib, "VAPORCALC"), mode3_records()},
      {"VAPORCALC mode 2", bind(steam_lib, "VAPORCALC"), mode2_records()},
      {"B_ISEX1", bind(steam_lib, "B_ISEX1"), isex_records()},
      {"B_CP1", bind(steam_lib, "B_CP1"), cp_records()},
      {"GEWDATEN", bind(thread_lib, "GEWDATEN"), gewdaten_records()},
      {"GEWWAHL", bind(thread_lib, "GEWWAHL"), gewwahl_records()},
      {"GEWKONTROLLE", bind(thread_lib, "GEWKONTROLLE"), gewkontrolle_records()},
  };

  std::printf("%u processors; %.2f s per run; speed-up = calls/s at N threads over calls/s at 1 "
              "thread in the same repetition, median of %d repetitions\n\n",
              cores, seconds, repetitions);
  std::printf("%-18s %14s", "entry point", "calls/s at 1");
  for (unsigned n : counts) std::printf(" %7s%-3u", "N=", n);
  std::printf("\n");
  const std::vector<std::string> chosen(argv + std::min(argc, 5), argv + argc);
  for (const Bench& b : benches) {
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), b.name) == chosen.end()) continue;
    // Paired: each repetition runs every thread count in turn, and its
    // speed-ups are over its own one-thread run, so a change of the
    // machine's speed between repetitions does not enter the ratios.
    std::vector<std::vector<double>> ratios(counts.size());
    std::vector<double> single;
    for (int r = 0; r < repetitions; ++r) {
      double one = 0.0;
      for (std::size_t c = 0; c < counts.size(); ++c) {
        const double rate = throughput(b.call, b.records, counts[c], seconds);
        if (c == 0) one = rate;
        ratios[c].push_back(rate / one);
      }
      single.push_back(one);
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    std::vector<double> rate(counts.size());
    for (std::size_t c = 0; c < counts.size(); ++c) rate[c] = median(ratios[c]);
    const double one = median(single);
    std::printf("%-18s %14.0f", b.name, one);
    for (std::size_t c = 0; c < counts.size(); ++c) std::printf(" %9.2f ", rate[c]);
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
