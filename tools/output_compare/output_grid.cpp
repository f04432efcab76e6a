// Writes the outputs of every entry point of VAPORCALC and THREADKIT over a
// generated grid of states and requests, for comparing two builds of the
// libraries (compare.sh): each call appends one line
//
//   CASE CALL_NO ENTRY RESULT SIZE RECORD_BEFORE RECORD_AFTER
//
// (records in hex), the log format of record_compare. The libraries are
// loaded by path, so one build of this program runs against both builds.
//
//   output_grid LIBRARY_DIR LOG_FILE
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "threadkit.h"
#include "vaporcalc.h"

namespace {

std::FILE* g_log = nullptr;

template <class Rec>
using EntryFn = int32_t (*)(Rec*);

std::string hex(const void* data, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  s.reserve(2 * size);
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

// One call of an entry point on a copy of the record, logged.
template <class Rec>
void call(const char* group, const char* entry, EntryFn<Rec> fn, const Rec& given) {
  static std::map<std::string, int> calls;
  const int call_no = ++calls[group];
  Rec rec = given;
  const int32_t result = fn(&rec);
  std::fprintf(g_log, "%s %d %s %ld %zu %s %s\n", group, call_no, entry, static_cast<long>(result),
               sizeof(Rec), hex(&given, sizeof given).c_str(), hex(&rec, sizeof rec).c_str());
}

// Deterministic pseudo-random numbers in [0, 1).
struct Lcg {
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  double next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(s >> 11) * 0x1.0p-53;
  }
};

// n values from lo to hi, evenly spaced (geometric when log is true).
std::vector<double> spaced(double lo, double hi, int n, bool log = false) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    const double f = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
    v.push_back(log ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
  }
  return v;
}

template <std::size_t N>
void put_text(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::min(N, std::strlen(text)));
}

STEAM_REC steam(double mode, double p_gauge, double t, double x, double v, double h) {
  STEAM_REC r;
  std::memset(&r, 0, sizeof r);
  put_text(r.MSG_DE, "");
  put_text(r.MSG_EN, "");
  put_text(r.REGION_TEXT, "");
  put_text(r.WET_TEXT, "");
  put_text(r.PHASE_TEXT, "");
  r.MODE = mode;
  r.P_GAUGE = p_gauge;
  r.T = t;
  r.X = x;
  r.V = v;
  r.H = h;
  return r;
}

void vaporcalc_cases(EntryFn<STEAM_REC> vc) {
  const std::vector<double> temps = spaced(-5.0, 800.0, 108);
  const std::vector<double> p_abs = spaced(0.005, 900.0, 64, true);
  for (double t : temps)
    for (double p : p_abs) call("mode3", "VAPORCALC", vc, steam(3, p - 1.0, t, 0.5, 0, 0));
  // Band edges: 350 degC, the critical temperature, the saturation line.
  for (double t : {349.999, 350.0, 350.001, 350.1, 350.17, 374.14, 374.15, 374.16, 590.0})
    for (double p : spaced(160.0, 240.0, 81)) call("mode3_edges", "VAPORCALC", vc, steam(3, p - 1.0, t, 0.3, 0, 0));
  for (double t : spaced(-1.0, 376.0, 378))
    for (double x : {0.0, 0.5, 1.0}) call("mode1", "VAPORCALC", vc, steam(1, 0, t, x, 0, 0));
  for (double p : spaced(0.004, 230.0, 150, true))
    for (double x : {0.0, 0.25, 1.0}) call("mode2", "VAPORCALC", vc, steam(2, p - 1.0, 0, x, 0, 0));
  for (double t : spaced(0.0, 800.0, 41))
    for (double v : spaced(0.0009, 300.0, 50, true)) call("mode4", "VAPORCALC", vc, steam(4, 0, t, 0, v, 0));
  for (double p : spaced(0.005, 900.0, 40, true))
    for (double h : spaced(-10.0, 4200.0, 50)) {
      call("mode5", "VAPORCALC", vc, steam(5, p - 1.0, 0, 0, 0, h));
      call("mode99", "VAPORCALC", vc, steam(99, p - 1.0, 0, 0, 0, h));
    }
  const int words[] = {1, 2, 4, 8, 16, 32, 64, 96, 128, 512, 1024, 2048, 4096, 4104, 0};
  for (int w : words)
    for (double t : spaced(0.0, 800.0, 17))
      for (double p : spaced(0.01, 800.0, 17, true))
        call("direct", "VAPORCALC", vc, steam(10000.0 + w, p, t, 0.5, 0.01, 2500.0));
  for (double mode : {0.0, 6.0, 10000.0, 1e300}) call("other_modes", "VAPORCALC", vc, steam(mode, 9, 300, 1, 0, 0));
  Lcg rng;
  for (int i = 0; i < 3000; ++i) {
    const double t = -2.0 + 800.0 * rng.next();
    const double p = 0.005 * std::pow(900.0 / 0.005, rng.next());
    const double x = rng.next();
    call("mode3_random", "VAPORCALC", vc, steam(3, p - 1.0, t, x, 0, 0));
    call("mode99_random", "VAPORCALC", vc, steam(99, p - 1.0, 0, x, 0, 4200.0 * rng.next()));
    call("mode4_random", "VAPORCALC", vc,
         steam(4, 0, 800.0 * rng.next(), 0, 0.0009 * std::pow(3e5, rng.next()), 0));
  }
}

void isex_cases(EntryFn<ISEX_REC> isex) {
  for (double t : spaced(0.5, 795.0, 40))
    for (double p : spaced(0.005, 790.0, 40, true))
      for (double x : {0.0, 1.0}) {
        ISEX_REC r;
        std::memset(&r, 0, sizeof r);
        put_text(r.MSG_DE, "");
        put_text(r.MSG_EN, "");
        r.T = t;
        r.P = p;
        r.X = x;
        call("isex", "B_ISEX1", isex, r);
      }
}

void cp_cases(EntryFn<CP_REC> cp) {
  // Twice over the grid, so that each state is met with a cache left by a
  // different state and by the same one.
  for (int pass = 0; pass < 2; ++pass)
    for (double t : spaced(-5.0, 2010.0, 100))
      for (double p : spaced(0.0005, 1010.0, 60, true)) {
        CP_REC r{p, t, 0.0};
        call("cp", "B_CP1", cp, r);
        if (pass == 1) call("cp", "B_CP1", cp, r);
      }
  // Region 1 next to the saturation line below 623.15 K, where the sums of
  // cp cancel most.
  for (double t : spaced(316.85, 350.0, 67))
    for (double p : spaced(100.0, 300.0, 81)) {
      CP_REC r{p, t, 0.0};
      call("cp_region1_top", "B_CP1", cp, r);
    }
  for (double t : spaced(370.0, 380.0, 41))
    for (double p : spaced(215.0, 230.0, 31)) {
      CP_REC r{p, t, 0.0};
      call("cp_critical", "B_CP1", cp, r);
    }
}

void thread_cases(EntryFn<THREAD_REC> gd) {
  std::vector<float> diameters;
  for (int d = 4; d <= 100; ++d) diameters.push_back(static_cast<float>(d));
  for (int d = 105; d <= 1005; d += 5) diameters.push_back(static_cast<float>(d));
  diameters.push_back(20.5f);
  const char* kinds[] = {"  ", "SS", "DS", "XX"};
  const float pitches[] = {0.0f, -1.0f, 0.5f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 1.75f};
  const std::size_t flags[] = {0,
                               offsetof(THREAD_REC, F_METRIC),
                               offsetof(THREAD_REC, F_STUD),
                               offsetof(THREAD_REC, F_WAISTED),
                               offsetof(THREAD_REC, F_CAP_4762),
                               offsetof(THREAD_REC, F_SET_4026),
                               offsetof(THREAD_REC, F_SET_4028),
                               offsetof(THREAD_REC, F_HEX_4014),
                               offsetof(THREAD_REC, F_HEX_4017),
                               offsetof(THREAD_REC, F_NUT_4032),
                               offsetof(THREAD_REC, F_NUT_2510),
                               offsetof(THREAD_REC, F_CAPNUT_2510)};
  int lang = 0;
  for (float d : diameters)
    for (const char* kind : kinds)
      for (float pitch : pitches)
        for (std::size_t flag : flags)
          for (int status : {0, 2}) {
            // The part flags with the plain and the stud request only.
            if (flag != 0 && !(kind[0] != 'D' && kind[0] != 'X' && (pitch == 0.0f || pitch == 1.5f)))
              continue;
            THREAD_REC r;
            std::memset(&r, 0, sizeof r);
            put_text(r.MSG_TEXT, "");
            put_text(r.PIPE_SIZE, "1/2");
            r.LANG = 1 + (lang++ % 2);
            r.STATUS = status;
            r.D_NOM = d;
            r.MU_HEAD = 0.14f;
            r.MU_THREAD = 0.12f;
            std::memcpy(r.KIND, kind, 2);
            r.PITCH = pitch;
            if (flag != 0) {
              const int32_t one = 1;
              std::memcpy(reinterpret_cast<char*>(&r) + flag, &one, sizeof one);
            }
            call("gewdaten", "GEWDATEN", gd, r);
          }
  const char* sizes[] = {"1/16", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "1",
                         "1 1/8", "1 1/4", "1 1/2", "1 3/4", "2", "2 1/4", "2 1/2", "2 3/4",
                         "3", "3 1/2", "4", "4 1/2", "5", "5 1/2", "6", "7", "8", "9", "10"};
  for (const char* size : sizes)
    for (int which = 0; which < 2; ++which) {
      THREAD_REC r;
      std::memset(&r, 0, sizeof r);
      put_text(r.MSG_TEXT, "");
      put_text(r.PIPE_SIZE, size);
      r.LANG = 1;
      r.MU_HEAD = 0.1f;
      r.MU_THREAD = 0.16f;
      std::memcpy(r.KIND, "  ", 2);
      if (which == 0) r.F_PIPE_A = 1;
      else r.F_PIPE_B = 1;
      call("gewdaten_pipe", "GEWDATEN", gd, r);
    }
}

void select_cases(EntryFn<SELECT_REC> gw) {
  const std::uint32_t methods[] = {1u << 28, 1u << 29, 1u << 30, 1u << 31, 0u};
  for (const char* kind : {"SS", "DS", "  "})
    for (std::uint32_t m : methods)
      for (std::uint32_t checks : {0u, 1u, 2u, 3u})
        for (float circle : {150.0f, 300.0f, 600.0f, 1200.0f})
          for (float load : {0.0f, 1e5f, 4e5f, 2e6f})
            for (float n_min : {4.0f, 8.0f, 13.0f}) {
              SELECT_REC r;
              std::memset(&r, 0, sizeof r);
              std::memset(r.ROWS, ' ', sizeof r.ROWS);
              std::memcpy(r.SPARE_TEXT, "    ", 4);
              r.LANG = circle < 500.0f ? 1 : 2;
              std::memcpy(r.KIND, kind, 2);
              r.A_REQ = load / 200.0f;
              r.D_IN_USE = 20.0f;
              r.N_MIN = n_min;
              r.D_BOLT_CIRCLE = circle;
              r.D_INNER = circle * 0.7f;
              r.L_REF = 60.0f;
              r.Z_1A = 1.13f;
              r.F_1 = load;
              r.K_1A = 300.0f;
              r.Z_1B = 1.13f;
              r.K_1B = 260.0f;
              r.F_2 = load * 0.75f;
              r.Z_2 = 1.13f;
              r.K_2 = 400.0f;
              r.F_3 = load * 0.8f;
              r.Z_3 = 1.13f;
              r.METHOD_BITS = static_cast<int32_t>(m | checks);
              call("gewwahl", "GEWWAHL", gw, r);
            }
}

void check_cases(EntryFn<CHECK_REC> gk) {
  for (float circle : {0.0f, 100.0f, 300.0f, 1000.0f})
    for (int32_t n : {0, 2, 4, 8, 16, 64})
      for (float w : {10.0f, 33.53f, 80.0f})
        for (int32_t bits : {0, 1, 2, 4, 8, 15})
          for (int32_t incoming : {0, 2}) {
            CHECK_REC r{};
            r.D_BOLT_CIRCLE = circle;
            r.N_BOLTS = n;
            r.W_CORNERS = w;
            r.D_TOOL_A = w * 1.3f;
            r.D_TOOL_B = w * 1.4f;
            r.D_INNER = circle * 0.6f;
            r.D_TOOL_C = w * 0.9f;
            r.CHECK_BITS = bits;
            r.RESULT_BITS = incoming;
            call("gewkontrolle", "GEWKONTROLLE", gk, r);
          }
}

void* open_library(const std::string& path) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    std::fprintf(stderr, "output_grid: %s\n", dlerror());
    std::exit(2);
  }
  return h;
}

template <class Rec>
EntryFn<Rec> bind(void* lib, const char* name) {
  void* sym = dlsym(lib, name);
  if (sym == nullptr) {
    std::fprintf(stderr, "output_grid: no entry point %s\n", name);
    std::exit(2);
  }
  return reinterpret_cast<EntryFn<Rec>>(sym);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: output_grid LIBRARY_DIR LOG_FILE\n");
    return 2;
  }
  const std::string dir = argv[1];
  void* steam_lib = open_library(dir + "/VAPORCALC/libVAPORCALC.so");
  void* thread_lib = open_library(dir + "/THREADKIT/libTHREADKIT.so");
  g_log = std::fopen(argv[2], "w");
  if (g_log == nullptr) {
    std::fprintf(stderr, "output_grid: cannot write %s\n", argv[2]);
    return 2;
  }
  vaporcalc_cases(bind<STEAM_REC>(steam_lib, "VAPORCALC"));
  isex_cases(bind<ISEX_REC>(steam_lib, "B_ISEX1"));
  cp_cases(bind<CP_REC>(steam_lib, "B_CP1"));
  thread_cases(bind<THREAD_REC>(thread_lib, "GEWDATEN"));
  select_cases(bind<SELECT_REC>(thread_lib, "GEWWAHL"));
  check_cases(bind<CHECK_REC>(thread_lib, "GEWKONTROLLE"));
  std::fclose(g_log);
  return 0;
}
