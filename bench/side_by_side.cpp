// Times the same requests against two builds of the libraries in one run:
// the libraries of a base revision ("before") and of the working tree
// ("after"), loaded by path into one process. The measurements alternate
// between the two in short batches, in an order that changes from round to
// round, so that load from other processes falls on both alike, and count
// the processor time of the measuring thread only. Prints per
// request the median time per call before and after, their ratio, the
// spread of the ratio over the rounds and the limit where the request has
// one (a ratio above the limit is marked).
//
//   side_by_side BASE_LIBRARY_DIR TREE_LIBRARY_DIR [ROUNDS] [FILTER]
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "shared_library.hpp"
#include "bench_requests.hpp"
#include "threadkit.h"
#include "vaporcalc.h"

namespace {

struct Library {
  int32_t (*vaporcalc)(STEAM_REC*);
  int32_t (*isex)(ISEX_REC*);
  int32_t (*cp)(CP_REC*);
  int32_t (*gewdaten)(THREAD_REC*);
  int32_t (*gewwahl)(SELECT_REC*);
  int32_t (*gewkontrolle)(CHECK_REC*);
};

void* open_library(const std::string& path) { return bench::open_library("side_by_side", path); }

template <class Fn>
Fn bind(void* lib, const char* name) {
  return bench::bind_entry<Fn>("side_by_side", lib, name);
}

Library load(const std::string& dir) {
  void* steam = open_library(dir + "/VAPORCALC/libVAPORCALC.so");
  void* thread = open_library(dir + "/THREADKIT/libTHREADKIT.so");
  return {bind<decltype(Library::vaporcalc)>(steam, "VAPORCALC"),
          bind<decltype(Library::isex)>(steam, "B_ISEX1"),
          bind<decltype(Library::cp)>(steam, "B_CP1"),
          bind<decltype(Library::gewdaten)>(thread, "GEWDATEN"),
          bind<decltype(Library::gewwahl)>(thread, "GEWWAHL"),
          bind<decltype(Library::gewkontrolle)>(thread, "GEWKONTROLLE")};
}

// One request: a call on a fresh copy of its record through the given
// library. `limit` is the highest ratio after/before the request may reach
// (0: none beyond the general one).
struct Request {
  std::string name;
  double limit;
  std::function<void(const Library&)> call;
};

template <class Rec, class Fn>
std::function<void(const Library&)> calling(Fn Library::*entry, const Rec& given) {
  return [entry, given](const Library& lib) {
    Rec r = given;
    volatile int32_t result = (lib.*entry)(&r);
    (void)result;
  };
}

using alle::bench::isex_request;
using alle::bench::steam_request;

// Saturated and wet steam on the saturation line at the gauge pressures of
// a saturated-steam table (mode 2 with X = 1, mode 99 with the enthalpy of
// X = 0.7, B_ISEX1 at the saturation temperature), which skip the passes
// of the isentropic exponent that search nothing; beside them mode 3 just
// off the line (0.5 % below the saturation pressure at the same
// temperature). The states come from mode 2 of the given library.
void saturation_line_requests(std::vector<Request>& q, const Library& lib) {
  using L = Library;
  for (const double p_gauge : {9.0, 50.0, 100.0, 150.0, 160.0, 180.0, 219.5, 220.1}) {
    STEAM_REC sat = steam_request(2, p_gauge, 0, 1, 0, 0);
    lib.vaporcalc(&sat);
    const double h = sat.H_LIQ + 0.7 * (sat.H_VAP - sat.H_LIQ);
    char at[32];
    std::snprintf(at, sizeof at, "line_%gbar/", p_gauge);
    const std::string vc = std::string("VAPORCALC/") + at;
    const STEAM_REC wet = steam_request(99, p_gauge, 0, 0, 0, h);
    const STEAM_REC off_line = steam_request(3, 0.995 * sat.P_ABS - 1.0, sat.T, 1, 0, 0);
    q.push_back({vc + "mode2", 0.9, calling(&L::vaporcalc, steam_request(2, p_gauge, 0, 1, 0, 0))});
    q.push_back({vc + "mode99_wet", 0.9, calling(&L::vaporcalc, wet)});
    q.push_back({std::string("B_ISEX1/") + at + "saturated", 0.9,
                 calling(&L::isex, isex_request(sat.T, sat.P_ABS, 1))});
    q.push_back({vc + "mode3_off_line", 0, calling(&L::vaporcalc, off_line)});
  }
}

std::vector<Request> requests(const Library& lib) {
  using L = Library;
  std::vector<Request> q;
  auto vc = [&](const char* name, double limit, STEAM_REC r) {
    q.push_back({std::string("VAPORCALC/") + name, limit, calling(&L::vaporcalc, r)});
  };
  vc("mode3_sub1_100bar_300C", 0, steam_request(3, 99, 300, 0, 0, 0));
  vc("mode3_sub2_10bar_300C", 0, steam_request(3, 9, 300, 0, 0, 0));
  vc("mode3_sub3_300bar_400C", 0.75, steam_request(3, 299, 400, 0, 0, 0));
  vc("mode3_sub4_200bar_360C", 0.5, steam_request(3, 199, 360, 0, 0, 0));
  vc("mode3_two_phase_10bar", 0.7, steam_request(3, 9, 179.916, 0.5, 0, 0));
  vc("mode1_179_88C", 0.7, steam_request(1, 0, 179.88, 1, 0, 0));
  vc("mode1_100C_wet", 0.7, steam_request(1, 0, 100, 0.3, 0, 0));
  vc("mode2_10bar", 0.7, steam_request(2, 9, 0, 1, 0, 0));
  vc("mode2_100bar_wet", 0.7, steam_request(2, 99, 0, 0.5, 0, 0));
  vc("mode4_sub1_150C", 0, steam_request(4, 0, 150, 0, 0.0010873, 0));
  vc("mode4_sub2_300C", 0.5, steam_request(4, 0, 300, 0, 0.2579759103, 0));
  vc("mode4_sub2_500C", 0.5, steam_request(4, 0, 500, 0, 0.05, 0));
  vc("mode4_sub3_400C", 0, steam_request(4, 0, 400, 0, 0.0028, 0));
  vc("mode5_sub2_10bar", 0, steam_request(5, 9, 0, 0, 0, 3052));
  vc("mode5_two_phase_10bar", 0, steam_request(5, 9, 0, 0, 0, 2000));
  vc("mode99_sub2_10bar", 0, steam_request(99, 9, 0, 0, 0, 3052));
  vc("mode99_two_phase_10bar", 0.7, steam_request(99, 9, 0, 0, 0, 2000));
  vc("mode99_two_phase_100bar", 0.7, steam_request(99, 99, 0, 0, 0, 2000));
  vc("direct_task8_sub3", 0, steam_request(10008, 300, 400, 0, 0, 0));
  auto ix = [&](const char* name, double limit, ISEX_REC r) {
    q.push_back({std::string("B_ISEX1/") + name, limit, calling(&L::isex, r)});
  };
  ix("superheated_300C_10bar", 0, isex_request(300, 10, 1));
  ix("water_20C_1bar", 0, isex_request(20, 1, 0));
  ix("saturated_179_88C_10bar", 0.7, isex_request(179.88, 10, 1));
  ix("sub3_400C_300bar", 0, isex_request(400, 300, 1));
  q.push_back({"B_CP1/region3_250bar_650K", 0, calling(&L::cp, CP_REC{250.0, 376.85, 0.0})});
  q.push_back({"GEWDATEN/stud_M16", 0,
               calling(&L::gewdaten, alle::bench::thread_request(16.0f, "SS"))});
  q.push_back({"GEWWAHL/area_bit29", 0, calling(&L::gewwahl, alle::bench::flange_request(1u << 29))});
  q.push_back({"GEWWAHL/bit30", 0.85, calling(&L::gewwahl, alle::bench::flange_request(1u << 30))});
  q.push_back({"GEWWAHL/bit31", 0, calling(&L::gewwahl, alle::bench::flange_request(1u << 31))});
  q.push_back({"GEWWAHL/bit28", 0, calling(&L::gewwahl, alle::bench::flange_request(1u << 28))});
  {
    CHECK_REC r{};
    r.D_BOLT_CIRCLE = 300.0f;
    r.N_BOLTS = 16;
    r.W_CORNERS = 33.53f;
    r.D_TOOL_A = 42.8f;
    r.D_TOOL_B = 46.0f;
    r.D_INNER = 200.0f;
    r.D_TOOL_C = 30.0f;
    r.CHECK_BITS = 15;
    q.push_back({"GEWKONTROLLE/all_checks", 0, calling(&L::gewkontrolle, r)});
  }
  saturation_line_requests(q, lib);
  return q;
}

// Processor time of this thread, s: time the thread spends descheduled on
// a busy machine does not count.
double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Seconds per call over a batch of n calls.
double batch(const Request& r, const Library& lib, int n) {
  const double start = thread_seconds();
  for (int i = 0; i < n; ++i) r.call(lib);
  return (thread_seconds() - start) / n;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A request slower by more than this is marked even without its own limit.
constexpr double kSlowerMark = 1.05;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: side_by_side BASE_LIBRARY_DIR TREE_LIBRARY_DIR [ROUNDS] [FILTER]\n");
    return 2;
  }
  const Library before = load(argv[1]);
  const Library after = load(argv[2]);
  const int rounds = argc > 3 ? std::max(3, std::atoi(argv[3])) : 31;
  const std::string filter = argc > 4 ? argv[4] : "";

  std::vector<Request> all = requests(before);
  std::vector<Request> chosen;
  for (Request& r : all) {
    if (r.name.find(filter) != std::string::npos) chosen.push_back(std::move(r));
  }
  std::printf("%-40s %11s %11s %7s %15s %6s\n", "request", "before ns", "after ns", "ratio",
              "ratio min..max", "limit");
  int over = 0;
  for (const Request& r : chosen) {
    // A batch of about 1 ms.
    r.call(before);
    r.call(after);
    const double once = std::max(batch(r, before, 20), 1e-8);
    const int n = std::max(1, static_cast<int>(1e-3 / once));
    std::vector<double> t_before;
    std::vector<double> t_after;
    std::vector<double> ratios;
    for (int k = 0; k < rounds; ++k) {
      // before, after, after, before, ...: neither side always goes first.
      double b = 0.0;
      double a = 0.0;
      if (k % 2 == 0) {
        b = batch(r, before, n);
        a = batch(r, after, n);
      } else {
        a = batch(r, after, n);
        b = batch(r, before, n);
      }
      t_before.push_back(b);
      t_after.push_back(a);
      ratios.push_back(a / b);
    }
    const double mb = median(t_before);
    const double ma = median(t_after);
    const double ratio = median(ratios);
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    const bool fails = (r.limit > 0.0 && ratio > r.limit) || ratio > kSlowerMark;
    over += fails ? 1 : 0;
    char limit[16] = "";
    if (r.limit > 0.0) std::snprintf(limit, sizeof limit, "%.2f", r.limit);
    std::printf("%-40s %11.0f %11.0f %7.3f %7.3f..%-7.3f %6s%s\n", r.name.c_str(), mb * 1e9,
                ma * 1e9, ratio, *lo, *hi, limit, fails ? "  <-- over" : "");
    std::fflush(stdout);
  }
  std::printf("%d of %zu requests over their limit (or slower than %.2fx)\n", over, chosen.size(),
              kSlowerMark);
  return 0;
}
