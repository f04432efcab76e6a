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
//
// With --pair it loads two builds into one process instead, calls both with
// the same records in the same order (so the state an entry point keeps
// between calls develops alike in both) and compares every result and
// record byte for byte: over the grid and then over STRESS calls more
// (default 0) drawn at random from every entry point, with NaNs, infinities,
// signed zeros, denormals, huge values, the limits of every range and
// values a few units in the last place beside them. Prints the calls and
// differences per group; the differing calls go to BASE_LOG and TREE_LOG in
// the log format (record_compare names the fields), at most 1000 of them.
// Exits with 1 on any difference. The paired run ends with saturated and
// wet states along the saturation line (saturation_line_cases below:
// 289 000 calls, some 3.5 s a build, 35 s for one whose isentropic exponent
// runs every pass there).
//
//   output_grid --pair BASE_DIR TREE_DIR BASE_LOG TREE_LOG [STRESS]
#include <dlfcn.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "threadkit.h"
#include "vaporcalc.h"

namespace {

// Log of a single-build run. It stays null in a paired run, where call() writes to g_diff_log
// instead.
std::FILE* g_log = nullptr;

// An entry point takes one pointer to its record, works on that record in place and returns a
// result code.
template <class Rec>
using EntryFn = int32_t (*)(Rec*);

// The entry points of one or (paired) two builds: [0] base, [1] tree.
template <class Rec>
struct Entry {
  // In a single-build run fn[1] stays null; call() returns before it would use it.
  EntryFn<Rec> fn[2];
};

// Set in main before the first call and not changed afterwards; call() reads it to choose between
// logging and comparing.
bool g_paired = false;
std::FILE* g_diff_log[2] = {nullptr, nullptr};
constexpr long kMaxLoggedDifferences = 1000;

struct GroupCount {
  long calls = 0;
  long differences = 0;
};
// Keyed by group name, so the summary in main comes out in alphabetical order, not in the order of
// the calls. A group comes into being with zero counts at its first call.
std::map<std::string, GroupCount> g_groups;

// Two lower-case digits per byte, in memory order and not as numbers: on a little-endian machine
// the double 1.0 reads 000000000000f03f.
std::string hex(const void* data, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  s.reserve(2 * size);
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    // High half of the byte first: 0x2F gives "2f".
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

// Writes the whole record before and after the call, including output fields and any padding, so a
// record has to be set completely before it is passed to call(), or the log would vary from run to
// run.
template <class Rec>
void log_call(std::FILE* log, const char* group, long call_no, const char* entry, int32_t result,
              const Rec& given, const Rec& rec) {
  std::fprintf(log, "%s %ld %s %ld %zu %s %s\n", group, call_no, entry, static_cast<long>(result),
               sizeof(Rec), hex(&given, sizeof given).c_str(), hex(&rec, sizeof rec).c_str());
}

// One call of an entry point on a copy of the record: logged, or (paired)
// made through both builds and compared. Returns the record as the first
// build left it.
template <class Rec>
Rec call(const char* group, const char* entry, Entry<Rec> fn, const Rec& given) {
  GroupCount& count = g_groups[group];
  const long call_no = ++count.calls;
  Rec rec = given;
  const int32_t result = fn.fn[0](&rec);
  if (!g_paired) {
    log_call(g_log, group, call_no, entry, result, given, rec);
    return rec;
  }
  Rec other = given;
  const int32_t other_result = fn.fn[1](&other);
  if (result == other_result && std::memcmp(&rec, &other, sizeof rec) == 0) return rec;
  static long logged = 0;
  ++count.differences;
  if (logged++ < kMaxLoggedDifferences) {
    log_call(g_diff_log[0], group, call_no, entry, result, given, rec);
    log_call(g_diff_log[1], group, call_no, entry, other_result, given, other);
  }
  return rec;
}

// Deterministic pseudo-random numbers in [0, 1).
struct Lcg {
  // The fixed seed makes each default-constructed generator give the same sequence in every run.
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  double next() {
    // The unsigned product and sum wrap modulo 2^64, which is the modulus of the generator.
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // The shift keeps the upper 53 bits, as many as a double holds exactly. The largest result is
    // (2^53 - 1) / 2^53, so 1.0 itself cannot occur and below(n) stays under n.
    return static_cast<double>(s >> 11) * 0x1.0p-53;
  }
};

// n values from lo to hi, evenly spaced (geometric when log is true).
std::vector<double> spaced(double lo, double hi, int n, bool log = false) {
  // Both ends are included: spaced(-1.0, 376.0, 378) has 377 steps of exactly 1. The geometric
  // form needs lo and hi above zero; 64 values from 0.005 to 900 each lie a factor of about 1.21
  // above the one before.
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    // A single value would divide 0 by 0 here, so it is placed at lo.
    const double f = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
    v.push_back(log ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
  }
  return v;
}

// Fills a fixed-width field in the way of the records: left-aligned, padded with blanks, with no
// terminating zero. A text longer than the field is cut to N characters.
template <std::size_t N>
void put_text(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// Builds a request with every other byte fixed: zeros in the numeric outputs and in any padding,
// blanks in the texts. The pressure is the gauge pressure in bar, so callers that step through
// absolute pressures pass p - 1.0.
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

void vaporcalc_cases(Entry<STEAM_REC> vc) {
  // 108 temperatures by 64 pressures give 6912 calls. The ranges reach past 0 degC at the low end,
  // so that requests outside the normal range are compared too.
  const std::vector<double> temps = spaced(-5.0, 800.0, 108);
  const std::vector<double> p_abs = spaced(0.005, 900.0, 64, true);
  for (double t : temps)
    for (double p : p_abs) call("mode3", "VAPORCALC", vc, steam(3, p - 1.0, t, 0.5, 0, 0));
  // Band edges: 350 degC, the critical temperature, the saturation line.
  for (double t : {349.999, 350.0, 350.001, 350.1, 350.17, 374.14, 374.15, 374.16, 590.0})
    for (double p : spaced(160.0, 240.0, 81)) call("mode3_edges", "VAPORCALC", vc, steam(3, p - 1.0, t, 0.3, 0, 0));
  // One-degree steps from -1 to 376 degC at three dryness fractions; the pressure is left at 0.
  for (double t : spaced(-1.0, 376.0, 378))
    for (double x : {0.0, 0.5, 1.0}) call("mode1", "VAPORCALC", vc, steam(1, 0, t, x, 0, 0));
  for (double p : spaced(0.004, 230.0, 150, true))
    for (double x : {0.0, 0.25, 1.0}) call("mode2", "VAPORCALC", vc, steam(2, p - 1.0, 0, x, 0, 0));
  for (double t : spaced(0.0, 800.0, 41))
    for (double v : spaced(0.0009, 300.0, 50, true)) call("mode4", "VAPORCALC", vc, steam(4, 0, t, 0, v, 0));
  for (double p : spaced(0.005, 900.0, 40, true))
    for (double h : spaced(-10.0, 4200.0, 50)) {
      // The same pressure and enthalpy go to mode 5 and then to mode 99, so the two modes
      // alternate and each finds the state that the other has left behind.
      call("mode5", "VAPORCALC", vc, steam(5, p - 1.0, 0, 0, 0, h));
      call("mode99", "VAPORCALC", vc, steam(99, p - 1.0, 0, 0, 0, h));
    }
  // Each word is added to 10000 to form the mode. Most are single bits; 96 is 32 + 64 and 4104 is
  // 4096 + 8, and 0 gives the bare 10000. All input fields are filled, whichever of them a word
  // makes use of.
  const int words[] = {1, 2, 4, 8, 16, 32, 64, 96, 128, 512, 1024, 2048, 4096, 4104, 0};
  for (int w : words)
    for (double t : spaced(0.0, 800.0, 17))
      for (double p : spaced(0.01, 800.0, 17, true))
        call("direct", "VAPORCALC", vc, steam(10000.0 + w, p, t, 0.5, 0.01, 2500.0));
  for (double mode : {0.0, 6.0, 10000.0, 1e300}) call("other_modes", "VAPORCALC", vc, steam(mode, 9, 300, 1, 0, 0));
  Lcg rng;
  for (int i = 0; i < 3000; ++i) {
    const double t = -2.0 + 800.0 * rng.next();
    // Evenly spread in the logarithm, so that low pressures get as many points per decade as high
    // ones: a draw of 0.5 gives sqrt(0.005 * 900), about 2.12 bar.
    const double p = 0.005 * std::pow(900.0 / 0.005, rng.next());
    const double x = rng.next();
    call("mode3_random", "VAPORCALC", vc, steam(3, p - 1.0, t, x, 0, 0));
    call("mode99_random", "VAPORCALC", vc, steam(99, p - 1.0, 0, x, 0, 4200.0 * rng.next()));
    call("mode4_random", "VAPORCALC", vc,
         steam(4, 0, 800.0 * rng.next(), 0, 0.0009 * std::pow(3e5, rng.next()), 0));
  }
}

ISEX_REC isex_request(double t, double p, double x) {
  ISEX_REC r;
  std::memset(&r, 0, sizeof r);
  put_text(r.MSG_DE, "");
  put_text(r.MSG_EN, "");
  r.T = t;
  r.P = p;
  r.X = x;
  return r;
}

void isex_cases(Entry<ISEX_REC> isex) {
  for (double t : spaced(0.5, 795.0, 40))
    for (double p : spaced(0.005, 790.0, 40, true))
      for (double x : {0.0, 1.0}) call("isex", "B_ISEX1", isex, isex_request(t, p, x));
}

// Saturated and wet steam at every 0.01 bar from the lowest pressure of the
// range (0.006 bar absolute) to the critical pressure (221.2 bar), where the
// isentropic exponent repeats its passes: mode 2 with X = 0 and 1; at the
// saturation temperature the first build gives there, mode 1 with X = 0
// and 1 and B_ISEX1 with X = 0 and 1; mode 99 with the enthalpies of
// X = 0.3 and 0.7. Below 0.00657 bar the saturation temperature lies under
// the range, and the calls after mode 2 get its messages. Then mode 1 with
// X = 0, 0.5 and 1 at every 0.01 K from 1 degC to the critical temperature.
void saturation_line_cases(Entry<STEAM_REC> vc, Entry<ISEX_REC> isex) {
  constexpr int kSteps = 22119;  // 0.006 + 22119 * 0.01 = 221.196 bar
  for (int k = 0; k <= kSteps + 1; ++k) {
    const double p = k <= kSteps ? 0.006 + 0.01 * k : 221.2;
    call("line_mode2", "VAPORCALC", vc, steam(2, p - 1.0, 0, 0.0, 0, 0));
    const STEAM_REC sat = call("line_mode2", "VAPORCALC", vc, steam(2, p - 1.0, 0, 1.0, 0, 0));
    for (double x : {0.0, 1.0}) {
      call("line_mode1", "VAPORCALC", vc, steam(1, 0, sat.T, x, 0, 0));
      call("line_isex", "B_ISEX1", isex, isex_request(sat.T, sat.P_ABS, x));
    }
    for (double x : {0.3, 0.7}) {
      const double h = sat.H_LIQ + x * (sat.H_VAP - sat.H_LIQ);
      call("line_mode99", "VAPORCALC", vc, steam(99, p - 1.0, 0, 0, 0, h));
    }
  }
  // Below about 37 degC the last bits of the band edges decide which side
  // a pass can search.
  for (int k = 0; k <= 37315; ++k) {
    for (double x : {0.0, 0.5, 1.0}) {
      call("line_mode1_t", "VAPORCALC", vc, steam(1, 0, 1.0 + 0.01 * k, x, 0, 0));
    }
  }
}

void cp_cases(Entry<CP_REC> cp) {
  // Twice over the grid, so that each state is met with a cache left by a
  // different state and by the same one.
  for (int pass = 0; pass < 2; ++pass)
    for (double t : spaced(-5.0, 2010.0, 100))
      for (double p : spaced(0.0005, 1010.0, 60, true)) {
        // The initialiser goes by position: pressure first, then temperature, then a zero.
        CP_REC r{p, t, 0.0};
        call("cp", "B_CP1", cp, r);
        // call() works on a copy, so r still holds the request. In the second pass each state thus
        // directly follows itself, after it has followed its neighbour in the grid.
        if (pass == 1) call("cp", "B_CP1", cp, r);
      }
  // Region 1 next to the saturation line below 623.15 K, where the sums of
  // cp cancel most.
  for (double t : spaced(316.85, 350.0, 67))
    for (double p : spaced(100.0, 300.0, 81)) {
      CP_REC r{p, t, 0.0};
      call("cp_region1_top", "B_CP1", cp, r);
    }
  // Steps of 0.25 degC and 0.5 bar around the critical point.
  for (double t : spaced(370.0, 380.0, 41))
    for (double p : spaced(215.0, 230.0, 31)) {
      CP_REC r{p, t, 0.0};
      call("cp_critical", "B_CP1", cp, r);
    }
}

void thread_cases(Entry<THREAD_REC> gd) {
  // 97 whole diameters from 4 to 100, 181 from 105 to 1005 in steps of 5, and 20.5 as a value
  // between whole ones.
  std::vector<float> diameters;
  for (int d = 4; d <= 100; ++d) diameters.push_back(static_cast<float>(d));
  for (int d = 105; d <= 1005; d += 5) diameters.push_back(static_cast<float>(d));
  diameters.push_back(20.5f);
  const char* kinds[] = {"  ", "SS", "DS", "XX"};
  const float pitches[] = {0.0f, -1.0f, 0.5f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 1.75f};
  // Offsets of the flag fields within the record. Offset 0 stands for "no flag", which works only
  // as long as none of the listed fields is the first one of THREAD_REC.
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
            // The counter moves on only for calls that are made, not for skipped combinations, so
            // the calls use 1 and 2 in turn.
            r.LANG = 1 + (lang++ % 2);
            r.STATUS = status;
            r.D_NOM = d;
            r.MU_HEAD = 0.14f;
            r.MU_THREAD = 0.12f;
            // Two characters without a terminator; every entry of kinds must therefore have at
            // least two.
            std::memcpy(r.KIND, kind, 2);
            r.PITCH = pitch;
            if (flag != 0) {
              // Sets the chosen flag through its byte offset. The copy is four bytes wide, so each
              // listed field has to be a 32-bit integer.
              const int32_t one = 1;
              std::memcpy(reinterpret_cast<char*>(&r) + flag, &one, sizeof one);
            }
            call("gewdaten", "GEWDATEN", gd, r);
          }
  const char* sizes[] = {"1/16", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "1",
                         "1 1/8", "1 1/4", "1 1/2", "1 3/4", "2", "2 1/4", "2 1/2", "2 3/4",
                         "3", "3 1/2", "4", "4 1/2", "5", "5 1/2", "6", "7", "8", "9", "10"};
  // Each size is asked for with one pipe flag and then with the other. D_NOM stays 0, so the size
  // text is the only dimension given.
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

void select_cases(Entry<SELECT_REC> gw) {
  // One of the top four bits at a time, or none; the two lowest bits are added from checks, so 1u
  // << 28 with checks 3 gives 0x10000003.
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
              // The language follows the bolt circle, 1 for 150 and 300 and 2 for 600 and 1200,
              // which covers both without another loop.
              r.LANG = circle < 500.0f ? 1 : 2;
              std::memcpy(r.KIND, kind, 2);
              // The required area follows the load: 4e5 gives 2000, and the zero load asks for an
              // area of zero.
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
              // The bits are put together unsigned and only then converted; with 1u << 31 the
              // field becomes negative.
              r.METHOD_BITS = static_cast<int32_t>(m | checks);
              call("gewwahl", "GEWWAHL", gw, r);
            }
}

void check_cases(Entry<CHECK_REC> gk) {
  for (float circle : {0.0f, 100.0f, 300.0f, 1000.0f})
    for (int32_t n : {0, 2, 4, 8, 16, 64})
      for (float w : {10.0f, 33.53f, 80.0f})
        for (int32_t bits : {0, 1, 2, 4, 8, 15})
          for (int32_t incoming : {0, 2}) {
            // Zeroes all fields; the tool and inner diameters below are then scaled from the width
            // across corners and the bolt circle, so they keep their proportions from case to
            // case.
            CHECK_REC r{};
            r.D_BOLT_CIRCLE = circle;
            r.N_BOLTS = n;
            r.W_CORNERS = w;
            r.D_TOOL_A = w * 1.3f;
            r.D_TOOL_B = w * 1.4f;
            r.D_INNER = circle * 0.6f;
            r.D_TOOL_C = w * 0.9f;
            r.CHECK_BITS = bits;
            // Comes in either clear or with one bit already set, so that the comparison also shows
            // what the entry point does with bits it finds there.
            r.RESULT_BITS = incoming;
            call("gewkontrolle", "GEWKONTROLLE", gk, r);
          }
}

// Values for the stress calls: at random from the given range (evenly, or
// geometrically for a positive range spanning decades), a limit of the
// range or a value of `edges` moved by up to three units in the last
// place, or a value no range holds.
struct Draw {
  // A reference, so that all draws advance the one sequence of stress_cases; a copy would repeat
  // the same numbers.
  Lcg& rng;

  // Gives the full 64-bit state after one step, for callers that need raw bits and not a fraction.
  std::uint64_t bits() {
    rng.next();
    return rng.s;
  }
  // A whole number from 0 to n - 1, for n above zero.
  int below(int n) { return static_cast<int>(rng.next() * n); }

  double special() {
    // Besides the NaNs, infinities and zeros, the list has the smallest and largest denormals, the
    // limits of the normal range, and 2147483648 and -2147483649, which lie just outside a 32-bit
    // integer.
    static const double kSpecials[] = {
        std::nan(""), -std::nan(""), INFINITY, -INFINITY, 0.0, -0.0, 4.9406564584124654e-324,
        -4.9406564584124654e-324, 2.2250738585072009e-308, DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX,
        1e300, -1e300, 1e-300, 2147483648.0, -2147483649.0, 1e10, -1.0, 1.0};
    constexpr int n = sizeof kSpecials / sizeof kSpecials[0];
    // The two numbers past the end of the table stand for the generated NaNs below, one negative
    // and one positive.
    const int k = below(n + 2);
    if (k < n) return kSpecials[k];
    // A NaN with a payload, quiet or signalling.
    std::uint64_t b = 0x7FF0000000000000ull | (bits() & 0x000FFFFFFFFFFFFFull) | 1u;
    // The lowest bit set above keeps the mantissa from being zero, which would make the pattern an
    // infinity. The top mantissa bit is left to chance and decides between quiet and signalling.
    if (k == n) b |= 0x8000000000000000ull;
    double d;
    // Copies the pattern bit for bit; a conversion would turn the integer into its numeric value.
    std::memcpy(&d, &b, sizeof d);
    return d;
  }

  double near(double x) {
    // From -3 to 3 steps. At most one of the two loops runs, and 0 returns x itself, so the exact
    // limit is tried as well as its neighbours.
    const int ulps = below(7) - 3;
    for (int i = 0; i < ulps; ++i) x = std::nextafter(x, INFINITY);
    for (int i = 0; i > ulps; --i) x = std::nextafter(x, -INFINITY);
    return x;
  }

  double value(double lo, double hi, std::initializer_list<double> edges) {
    // One draw splits the cases: 6 % special values, 24 % next to a limit, 70 % inside the range.
    const double u = rng.next();
    if (u < 0.06) return special();
    if (u < 0.30) {
      // Two more choices than there are edges: 0 is lo, 1 is hi, and k from 2 on is edge k - 2. An
      // empty list still leaves the two ends.
      const int k = below(static_cast<int>(edges.size()) + 2);
      const double e = k == 0 ? lo : k == 1 ? hi : *(edges.begin() + (k - 2));
      return near(e);
    }
    // Only a positive range that spans more than a factor of 100 is drawn geometrically, and then
    // half of the time. The specific volumes from 0.0009 to 300 qualify; a range that starts at or
    // below zero does not.
    if (lo > 0.0 && hi / lo > 100.0 && rng.next() < 0.5) return lo * std::pow(hi / lo, rng.next());
    return lo + (hi - lo) * rng.next();
  }

  // The same split as value(), without the geometric draw.
  float value_f(float lo, float hi, std::initializer_list<float> edges) {
    const double u = rng.next();
    if (u < 0.06) return static_cast<float>(special());
    if (u < 0.30) {
      const int k = below(static_cast<int>(edges.size()) + 2);
      float e = k == 0 ? lo : k == 1 ? hi : *(edges.begin() + (k - 2));
      const int ulps = below(7) - 3;
      // The steps are taken in float. Steps of near(), a few double units wide, would mostly
      // vanish when rounded to float.
      for (int i = 0; i < ulps; ++i) e = std::nextafter(e, INFINITY);
      for (int i = 0; i > ulps; --i) e = std::nextafter(e, -INFINITY);
      return e;
    }
    return static_cast<float>(lo + (hi - lo) * rng.next());
  }

  // Random bytes over the whole record now and then, so that fields an
  // entry point must leave alone come in with something to keep.
  template <class Rec>
  void fill(Rec& r) {
    // Callers fill the record first and set the inputs afterwards, so the random bytes survive
    // only in fields that are not assigned later. Filling last would wipe out the chosen inputs.
    if (rng.next() < 0.1) {
      auto* p = reinterpret_cast<unsigned char*>(&r);
      // Takes the top byte of the state, because the low bits of such a generator repeat after
      // short periods.
      for (std::size_t i = 0; i < sizeof r; ++i) p[i] = static_cast<unsigned char>(bits() >> 56);
    }
  }
};

// Temperatures (degC), absolute pressures (bar) and dryness fractions
// where the bands, checks and searches of the steam library change.
#define ALLE_T_EDGES                                                                        \
  {0.0, 0.01, 0.05, 1.0, 100.0, 179.88, 300.0, 349.999, 350.0, 350.001, 360.0, 374.14,   \
   374.15, 374.16, 376.85, 400.0, 590.0, 623.15, 790.0, 795.0, 800.0, 1000.0, 2000.0}
// A macro, because a braced list can be written directly as the initializer_list argument, and
// several stress functions share it with different ranges.
#define ALLE_P_EDGES                                                                     \
  {0.003, 0.005, 0.006, 0.0061, 0.006112, 1.0, 2.0, 10.0, 100.0, 165.35, 165.4, 220.0, \
   221.1, 221.2, 221.3, 250.0, 500.0, 780.0, 790.0, 890.0, 900.0, 1000.0}

void stress_steam(Draw& d, Entry<STEAM_REC> vc) {
  static const double kModes[] = {1, 2, 3, 4, 5, 99, 0, 6, 10000, 10000.5, 1e300};
  static const int kWords[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 4104, 0, -1};
  STEAM_REC r = steam(0, 0, 0, 0, 0, 0);
  d.fill(r);
  // Picks 0 to 8 run through the modes 1 to 5 and 99 and then start again, which makes 1, 2 and 3
  // twice as likely. Picks 11 and 12 add a word to 10000, and 13 takes a special value.
  const int pick = d.below(14);
  if (pick < 11) {
    r.MODE = kModes[pick < 9 ? pick % 6 : pick - 3];
  } else if (pick < 13) {
    r.MODE = 10000.0 + kWords[d.below(16)];
  } else {
    r.MODE = d.special();
  }
  // The edges are absolute pressures. Taking off 1 bar half of the time puts the gauge pressure
  // where the absolute one meets the edge; otherwise the edge is met by the gauge value itself.
  r.P_GAUGE = d.value(-1.0, 900.0, ALLE_P_EDGES) - (d.rng.next() < 0.5 ? 1.0 : 0.0);
  r.T = d.value(-5.0, 810.0, ALLE_T_EDGES);
  r.X = d.value(0.0, 1.0, {0.5, 1e-9});
  r.V = d.value(0.0009, 300.0, {0.0013, 0.0032, 0.02, 0.00317});
  r.H = d.value(-10.0, 4200.0, {0.0, 2000.0, 2800.0, 3052.0});
  call("stress_vaporcalc", "VAPORCALC", vc, r);
}

void stress_isex(Draw& d, Entry<ISEX_REC> isex) {
  ISEX_REC r;
  // Blanks the whole record, which suits its texts; the numeric inputs are assigned below, and the
  // remaining fields keep this pattern or the bytes from fill().
  std::memset(&r, ' ', sizeof r);
  d.fill(r);
  r.T = d.value(0.5, 795.0, ALLE_T_EDGES);
  r.P = d.value(0.005, 790.0, ALLE_P_EDGES);
  r.X = d.value(0.0, 1.0, {0.5});
  r.KAPPA = d.rng.next() < 0.5 ? 0.0 : d.special();
  call("stress_isex", "B_ISEX1", isex, r);
}

void stress_cp(Draw& d, Entry<CP_REC> cp) {
  // The braces evaluate the two draws from left to right, so pressure takes its random numbers
  // before temperature.
  CP_REC r{d.value(0.0005, 1010.0, ALLE_P_EDGES), d.value(-5.0, 2010.0, ALLE_T_EDGES), 0.0};
  call("stress_cp", "B_CP1", cp, r);
  // The same state again now and then: the kept region and volume.
  if (d.rng.next() < 0.3) call("stress_cp", "B_CP1", cp, r);
}

void stress_thread(Draw& d, Entry<THREAD_REC> gd) {
  static const char* kKinds[] = {"  ", "SS", "DS", "XX", "sS"};
  static const char* kSizes[] = {"1/2", "1 1/4", "3", "10", "", "1/16", "x"};
  THREAD_REC r;
  std::memset(&r, 0, sizeof r);
  d.fill(r);
  put_text(r.MSG_TEXT, "");
  put_text(r.PIPE_SIZE, kSizes[d.below(7)]);
  // Goes beyond the 1 and 2 of the grid, to 0 and 3, so that the choice of an unexpected language
  // is compared too.
  r.LANG = d.below(4);
  r.STATUS = d.below(3);
  r.D_NOM = d.value_f(1.0f, 1010.0f, {4.0f, 16.0f, 20.5f, 64.0f, 68.0f, 100.0f, 1000.0f});
  r.MU_HEAD = d.value_f(0.0f, 0.3f, {0.14f});
  r.MU_THREAD = d.value_f(0.0f, 0.3f, {0.12f});
  r.D_HOLE_IN = d.rng.next() < 0.8 ? 0.0f : d.value_f(0.0f, 100.0f, {17.5f});
  std::memcpy(r.KIND, kKinds[d.below(5)], 2);
  r.PITCH = d.rng.next() < 0.4 ? 0.0f : d.value_f(-1.0f, 6.0f, {0.5f, 1.5f, 2.0f});
  // Treats the request flags as an array: thirteen 32-bit fields have to follow one another from
  // F_PIPE_A on. A field inserted among them in THREAD_REC would shift what this loop sets.
  int32_t* flags = &r.F_PIPE_A;
  // Each flag is set independently with a chance of 1 in 10, so about a quarter of the records
  // (0.9^13) have none and some have several at once. Bytes left by fill() are overwritten with a
  // plain 0 or 1.
  for (int i = 0; i < 13; ++i) flags[i] = d.rng.next() < 0.1 ? 1 : 0;
  call("stress_gewdaten", "GEWDATEN", gd, r);
}

void stress_select(Draw& d, Entry<SELECT_REC> gw) {
  static const char* kKinds[] = {"SS", "DS", "  ", "XX"};
  SELECT_REC r;
  std::memset(&r, 0, sizeof r);
  d.fill(r);
  // Blanks the rows again after fill(), so the random bytes do not reach them.
  std::memset(r.ROWS, ' ', sizeof r.ROWS);
  r.LANG = d.below(4);
  std::memcpy(r.KIND, kKinds[d.below(4)], 2);
  const float circle = d.value_f(0.0f, 2000.0f, {150.0f, 300.0f});
  const float load = d.value_f(0.0f, 4e6f, {1e5f});
  r.A_REQ = d.value_f(0.0f, 20000.0f, {2000.0f});
  r.D_IN_USE = d.value_f(0.0f, 72.0f, {20.0f, 24.0f});
  r.N_MIN = d.value_f(-4.0f, 1002.0f, {4.0f, 8.0f, 13.0f, 999.0f, 1000.0f});
  r.D_BOLT_CIRCLE = circle;
  // A fraction from 0 up to but not including 1 of the bolt circle, so for an ordinary positive
  // circle the inner diameter stays smaller.
  r.D_INNER = circle * static_cast<float>(d.rng.next());
  r.L_REF = d.value_f(0.0f, 200.0f, {60.0f});
  r.Z_1A = 1.13f;
  r.F_1 = load;
  r.K_1A = d.value_f(0.0f, 600.0f, {300.0f});
  r.Z_1B = 1.13f;
  r.K_1B = d.rng.next() < 0.5 ? 0.0f : 260.0f;
  r.Z_1C = 1.1f;
  r.K_1C = d.rng.next() < 0.7 ? 0.0f : 280.0f;
  r.F_2 = d.rng.next() < 0.2 ? 0.0f : load * 0.75f;
  r.Z_2 = 1.13f;
  r.K_2 = d.value_f(0.0f, 600.0f, {400.0f});
  r.F_3 = d.rng.next() < 0.2 ? 0.0f : load * 0.8f;
  r.Z_3 = 1.13f;
  // Half of the records have random values in the top four and the lowest two bits only, the ones
  // the grid uses; the other half in all 32. Unlike in the grid, several method bits can be set
  // together.
  r.METHOD_BITS = static_cast<int32_t>(d.bits() & (0xF0000003u | (d.below(2) ? 0xFFFFFFFFu : 0u)));
  call("stress_gewwahl", "GEWWAHL", gw, r);
}

void stress_check(Draw& d, Entry<CHECK_REC> gk) {
  CHECK_REC r{};
  d.fill(r);
  r.D_BOLT_CIRCLE = d.value_f(0.0f, 2000.0f, {100.0f, 300.0f});
  // From -2 to 67, so negative, zero and single bolt counts occur.
  r.N_BOLTS = d.below(70) - 2;
  r.W_CORNERS = d.value_f(0.0f, 120.0f, {33.53f});
  r.D_TOOL_A = d.value_f(0.0f, 150.0f, {42.8f});
  r.D_TOOL_B = d.value_f(0.0f, 150.0f, {46.0f});
  r.D_INNER = d.value_f(0.0f, 1500.0f, {200.0f});
  r.D_TOOL_C = d.value_f(0.0f, 150.0f, {30.0f});
  // Five bits, one more than the grid combines.
  r.CHECK_BITS = d.below(32);
  // A quarter of the records arrive with random bits in the result field, the others with zero.
  r.RESULT_BITS = d.below(4) == 0 ? static_cast<int32_t>(d.bits()) : 0;
  call("stress_gewkontrolle", "GEWKONTROLLE", gk, r);
}

struct Entries {
  // One pair of function pointers per entry point; the record type in each Entry keeps a function
  // from being called with the wrong record.
  Entry<STEAM_REC> vaporcalc;
  Entry<ISEX_REC> isex;
  Entry<CP_REC> cp;
  Entry<THREAD_REC> gewdaten;
  Entry<SELECT_REC> gewwahl;
  Entry<CHECK_REC> gewkontrolle;
};

// n calls at random over the entry points, weighted toward the steam
// library, whose memos and searches most need it.
void stress_cases(const Entries& e, long n) {
  Lcg rng;
  // A fixed seed different from the default one. A run with a larger STRESS starts with the same
  // calls as a shorter one, so a difference found early comes back at the same place.
  rng.s = 0x243F6A8885A308D3ull;
  Draw d{rng};
  for (long i = 0; i < n; ++i) {
    // Of 20 picks, 10 go to VAPORCALC, 3 to B_ISEX1, 2 each to B_CP1, GEWDATEN and GEWWAHL, and 1
    // to GEWKONTROLLE.
    const int k = d.below(20);
    if (k < 10) {
      stress_steam(d, e.vaporcalc);
    } else if (k < 13) {
      stress_isex(d, e.isex);
    } else if (k < 15) {
      stress_cp(d, e.cp);
    } else if (k < 17) {
      stress_thread(d, e.gewdaten);
    } else if (k < 19) {
      stress_select(d, e.gewwahl);
    } else {
      stress_check(d, e.gewkontrolle);
    }
  }
}

void* open_library(const std::string& path) {
  // RTLD_LOCAL keeps the symbols of the two builds apart although they have the same names, and
  // RTLD_NOW reports an unresolved symbol here and not in the middle of the run. Opening the same
  // file twice returns the same handle, so the two directories need separate files for each side
  // to keep its own state.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    std::fprintf(stderr, "output_grid: %s\n", dlerror());
    std::exit(2);
  }
  // The handle is not closed, because the function pointers taken from it are needed until the
  // program ends.
  return h;
}

// Looks the name up in the given library only. The record type is not checked against the library:
// the caller has to pair each name with its own record, as bind_all does.
template <class Rec>
EntryFn<Rec> bind(void* lib, const char* name) {
  void* sym = dlsym(lib, name);
  if (sym == nullptr) {
    std::fprintf(stderr, "output_grid: no entry point %s\n", name);
    std::exit(2);
  }
  return reinterpret_cast<EntryFn<Rec>>(sym);
}

// Takes the set by value, fills one side and returns it, so two calls can be nested to load both
// builds. The other side is passed through unchanged.
Entries bind_all(const std::string& dir, Entries e, int side) {
  void* steam_lib = open_library(dir + "/VAPORCALC/libVAPORCALC.so");
  void* thread_lib = open_library(dir + "/THREADKIT/libTHREADKIT.so");
  e.vaporcalc.fn[side] = bind<STEAM_REC>(steam_lib, "VAPORCALC");
  e.isex.fn[side] = bind<ISEX_REC>(steam_lib, "B_ISEX1");
  e.cp.fn[side] = bind<CP_REC>(steam_lib, "B_CP1");
  e.gewdaten.fn[side] = bind<THREAD_REC>(thread_lib, "GEWDATEN");
  e.gewwahl.fn[side] = bind<SELECT_REC>(thread_lib, "GEWWAHL");
  e.gewkontrolle.fn[side] = bind<CHECK_REC>(thread_lib, "GEWKONTROLLE");
  return e;
}

std::FILE* open_log(const char* path) {
  // An existing file is emptied.
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) {
    std::fprintf(stderr, "output_grid: cannot write %s\n", path);
    std::exit(2);
  }
  return f;
}

// The order is part of the comparison: entry points keep state between calls, so moving a block
// changes what the later ones start from.
void grid_cases(const Entries& e) {
  vaporcalc_cases(e.vaporcalc);
  isex_cases(e.isex);
  cp_cases(e.cp);
  thread_cases(e.gewdaten);
  select_cases(e.gewwahl);
  check_cases(e.gewkontrolle);
}

}  // namespace

int main(int argc, char** argv) {
  const bool paired = argc >= 6 && std::strcmp(argv[1], "--pair") == 0;
  if (!(argc == 3 || (paired && argc <= 7))) {
    std::fprintf(stderr,
                 "usage: output_grid LIBRARY_DIR LOG_FILE\n"
                 "       output_grid --pair BASE_DIR TREE_DIR BASE_LOG TREE_LOG [STRESS]\n");
    return 2;
  }
  if (!paired) {
    const Entries e = bind_all(argv[1], Entries{}, 0);
    g_log = open_log(argv[2]);
    grid_cases(e);
    std::fclose(g_log);
    return 0;
  }
  g_paired = true;
  const Entries e = bind_all(argv[3], bind_all(argv[2], Entries{}, 0), 1);
  g_diff_log[0] = open_log(argv[4]);
  g_diff_log[1] = open_log(argv[5]);
  const long stress = argc == 7 ? std::atol(argv[6]) : 0;
  grid_cases(e);
  stress_cases(e, stress);
  saturation_line_cases(e.vaporcalc, e.isex);
  std::fclose(g_diff_log[0]);
  std::fclose(g_diff_log[1]);
  long calls = 0;
  long differences = 0;
  for (const auto& [group, count] : g_groups) {
    std::printf("%-22s %9ld calls %7ld differences\n", group.c_str(), count.calls,
                count.differences);
    calls += count.calls;
    differences += count.differences;
  }
  std::printf("%-22s %9ld calls %7ld differences (records and results byte for byte)\n", "total",
              calls, differences);
  return differences == 0 ? 0 : 1;
}
