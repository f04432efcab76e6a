// Writes the seed corpus of the fuzz targets: one file per record, the
// record's bytes, named after the case it stands for. The cases are the
// edge cases of the unit tests: range limits, region and band boundaries,
// the saturation line, modes and task words, messages and status codes.
//
//   make_seeds DIR    writes DIR/<target>/seed-<case> for every target
//
// Regression inputs (inputs that once broke the contract) are kept beside
// the seeds as regress-<case> files, inputs a fuzz run found worth keeping
// as found-<what they hold>; neither is written here. ./build.sh fuzz_seeds
// rewrites the seed-* files of fuzz/corpus/.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "threadkit.h"
#include "vaporcalc.h"

namespace {

// A seed function takes records from a small helper or a table, changes single fields where a case
// needs it, and hands each struct to write_seed, which dumps its memory to a file. The target
// string picks the subdirectory below g_root. g_root is the only shared state, so main must set it
// before the first seed function runs; beyond that the seed functions do not depend on each other
// or on their order. No library entry point is called here: a seed is input only, and whether a
// call on it keeps the contract shows when a fuzz target or the replay program reads the file.
std::filesystem::path g_root;

// The file is the memory of `rec` byte for byte, so it has exactly sizeof(Rec) bytes and
// record_from_input has nothing to zero-fill. Rec must therefore be a plain struct without
// pointers, and a change of its layout makes the files on disk stale until they are written again.
// `name` becomes part of a path, so a '/' in it would point into a directory that is not created
// here. A name used twice for one target replaces the first file without a message.
template <class Rec>
void write_seed(const char* target, const std::string& name, const Rec& rec) {
  const std::filesystem::path dir = g_root / target;
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / ("seed-" + name);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  // The null test must come first, because fwrite needs an open stream. Either failure ends the
  // whole run with status 1, so that an incomplete corpus is not reported as written; seeds
  // written earlier stay on disk.
  if (f == nullptr || std::fwrite(&rec, sizeof rec, 1, f) != 1) {
    std::perror(file.c_str());
    std::exit(1);
  }
  std::fclose(f);
}

// Fills a fixed-width field: blanks first, then the text over them, so "JA" in a field of 4
// becomes "JA  " and an empty text leaves the field blank. No terminating zero is written, and a
// text longer than W is cut at W. W comes from the array type, so a bare pointer does not compile.
template <std::size_t W>
void put_text(char (&field)[W], std::string_view t) {
  std::memset(field, ' ', W);
  std::memcpy(field, t.data(), std::min(W, t.size()));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// VAPORCALC ------------------------------------------------------------------

STEAM_REC steam(double mode, double t, double p_gauge, double x) {
  STEAM_REC r{};
  r.MODE = mode;
  r.T = t;
  r.P_GAUGE = p_gauge;
  r.X = x;
  put_text(r.MSG_DE, "");
  put_text(r.MSG_EN, "");
  put_text(r.REGION_TEXT, "");
  put_text(r.WET_TEXT, "");
  put_text(r.PHASE_TEXT, "");
  // Nonzero marks in output fields. The fuzz target compares these bytes before and after a failed
  // call, and a stray 0 written over 9.0 shows up, while over a zeroed field it would not.
  r.KAPPA = 9.0;
  r.PSI = 9.0f;
  r.PMC = 9.0f;
  r.PMC_PSI = 9.0f;
  // Modes 1 and 2 pass the caller's phase number on to the relief diagram, which computes PMC only
  // for 2, 3 and 6. With 0 here their seeds would miss that calculation.
  r.PHASE_NO = 3;
  return r;
}

void steam_seeds() {
  const char* t = "vaporcalc";
  write_seed(t, "mode1-20C-x1", steam(1, 20, 0, 1));
  write_seed(t, "mode1-100C-x0", steam(1, 100, 0, 0));
  write_seed(t, "mode1-x1.5", steam(1, 100, 0, 1.5));
  write_seed(t, "mode1-380C", steam(1, 380, 0, 1));
  write_seed(t, "mode1-1C", steam(1, 1, 0, 1));
  write_seed(t, "mode1-374.15C", steam(1, 374.15, 0, 1));
  write_seed(t, "mode1-350C", steam(1, 350, 0, 0.5));
  // Mode 2 works with P_GAUGE + 1.0, so 9 stands for 10 bar absolute. Of the limit cases below,
  // 220.2 gives 221.2, the maximum named in the pressure message, 221 gives 222 and lies above it,
  // and -0.994 gives 0.006, the lower end of the pressure range.
  write_seed(t, "mode2-9barg-x1", steam(2, 0, 9, 1));
  write_seed(t, "mode2-0barg-x0", steam(2, 0, 0, 0));
  write_seed(t, "mode2-221barg", steam(2, 0, 221, 1));
  write_seed(t, "mode2-220.2barg", steam(2, 0, 220.2, 1));
  write_seed(t, "mode2-minus0.994barg", steam(2, 0, -0.994, 1));
  write_seed(t, "mode3-50C-0barg", steam(3, 50, 0, 0));
  write_seed(t, "mode3-300C-9barg", steam(3, 300, 9, 1));
  write_seed(t, "mode3-179.88C-9barg", steam(3, 179.88, 9, 1));
  write_seed(t, "mode3-600C-499barg", steam(3, 600, 499, 1));
  write_seed(t, "mode3-400C-299barg", steam(3, 400, 299, 1));
  write_seed(t, "mode3-360C-199barg", steam(3, 360, 199, 0));
  write_seed(t, "mode3-350C-164.35barg", steam(3, 350, 164.35, 1));
  write_seed(t, "mode3-380C-220.2barg", steam(3, 380, 220.2, 1));
  // Just inside the upper corner of the range: 789.5 is below 790 and 779 + 1.0 is exactly 780
  // bar. The next case, 0.999, is just below the lower temperature limit of 1.000.
  write_seed(t, "mode3-789.5C-779barg", steam(3, 789.5, 779, 1));
  write_seed(t, "mode3-0.999C", steam(3, 0.999, 0, 0));
  write_seed(t, "mode3-nan-T", steam(3, kNaN, 9, 1));
  // The lambda is called on the spot: it changes one more field of a helper's record and returns
  // the result, which keeps a case in one statement without a named variable.
  write_seed(t, "mode4-300C-0.25", [] { auto r = steam(4, 300, 0, 1); r.V = 0.25; return r; }());
  write_seed(t, "mode4-400C-0.005", [] { auto r = steam(4, 400, 0, 1); r.V = 0.005; return r; }());
  write_seed(t, "mode4-360C-0.0017", [] { auto r = steam(4, 360, 0, 0); r.V = 0.0017; return r; }());
  write_seed(t, "mode5-9barg-2000", [] { auto r = steam(5, 0, 9, 0); r.H = 2000; return r; }());
  write_seed(t, "mode5-9barg-100", [] { auto r = steam(5, 0, 9, 0); r.H = 100; return r; }());
  write_seed(t, "mode99-9barg-2000", [] { auto r = steam(99, 0, 9, 0); r.H = 2000; return r; }());
  write_seed(t, "mode99-499barg-3400", [] { auto r = steam(99, 0, 499, 0); r.H = 3400; return r; }());
  write_seed(t, "mode99-200barg-2000", [] { auto r = steam(99, 0, 200, 0); r.H = 2000; return r; }());
  // Values that select no mode. 10000 belongs here because direct mode needs a value above 10000;
  // 10000.5 does enter direct mode, but its task word truncates to 0. NaN fails every comparison
  // and so matches no mode either.
  write_seed(t, "mode7", steam(7, 300, 9, 1));
  write_seed(t, "mode10000", steam(10000, 300, 9, 1));
  write_seed(t, "mode10000.5", steam(10000.5, 300, 9, 1));
  write_seed(t, "mode-nan", steam(kNaN, 300, 9, 1));
  // Only the lowest set bit from 1 to 4096 counts as the task, so 3 runs the same task as 1, and
  // 8192 runs none. Direct mode takes P_GAUGE as the absolute pressure, hence 10 here where the
  // gauge modes use 9. V and H are set for every task, so each record also carries the inputs of
  // the inverse tasks.
  for (int task : {1, 2, 3, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192}) {
    auto r = steam(10000 + task, 300, 10, 1);
    r.V = 0.25;
    r.H = 3000;
    write_seed(t, "direct-" + std::to_string(task), r);
  }
  // The fraction is dropped: 10008.9 - 10000 truncates to task 8.
  write_seed(t, "direct-10008.9", steam(10008.9, 300, 10, 1));
  // A valid state in a record full of leftovers. The old messages and "Bereich 9" are not texts of
  // the library, so the contract check fails if they survive the call. Byte 80, the last of each
  // long text field, must turn into a blank, while the 0x5A bytes in the gaps must come back
  // unchanged.
  write_seed(t, "old-texts", [] {
    auto r = steam(3, 300, 9, 1);
    put_text(r.MSG_DE, "01ERROR > alter Text");
    put_text(r.MSG_EN, "02ERROR > old text");
    put_text(r.REGION_TEXT, "Bereich 9");
    std::memset(r.WET_TEXT, 'X', sizeof r.WET_TEXT);
    std::memset(r.PHASE_TEXT, 'X', sizeof r.PHASE_TEXT);
    r.MSG_DE[80] = r.MSG_EN[80] = r.REGION_TEXT[80] = 'X';
    std::memset(r.GAP_275, 0x5A, sizeof r.GAP_275);
    std::memset(r.GAP_405, 0x5A, sizeof r.GAP_405);
    std::memset(r.GAP_429, 0x5A, sizeof r.GAP_429);
    return r;
  }());
}

// B_ISEX1 --------------------------------------------------------------------

ISEX_REC isex(double t, double p, double x) {
  ISEX_REC r{};
  put_text(r.MSG_DE, "");
  put_text(r.MSG_EN, "");
  r.T = t;
  r.P = p;
  r.X = x;
  r.KAPPA = 9.0;
  return r;
}

void isex_seeds() {
  const char* t = "b_isex1";
  write_seed(t, "300C-10bar", isex(300, 10, 1));
  write_seed(t, "500C-100bar", isex(500, 100, 1));
  write_seed(t, "20C-1bar-water", isex(20, 1, 0));
  write_seed(t, "179.88C-10bar-saturated", isex(179.88, 10, 1));
  // The next cases sit close to the limits in the library's range messages, 1.000 to 790.000
  // degrees and 0.006 to 780.000 bar: 789.5, 779.5 and 1.0005 fall just inside, 0.5 and 791
  // outside.
  write_seed(t, "789.5C-10bar", isex(789.5, 10, 1));
  write_seed(t, "500C-779.5bar", isex(500, 779.5, 1));
  write_seed(t, "1.0005C-1bar", isex(1.0005, 1, 0));
  write_seed(t, "0.5C", isex(0.5, 1, 0));
  write_seed(t, "791C", isex(791, 10, 1));
  write_seed(t, "400C-300bar", isex(400, 300, 1));
  write_seed(t, "374C-221bar", isex(374, 221, 1));
  write_seed(t, "360C-200bar", isex(360, 200, 0));
  write_seed(t, "100C-0.0061bar", isex(100, 0.0061, 1));
  write_seed(t, "x1.5", isex(300, 10, 1.5));
  write_seed(t, "old-message", [] {
    auto r = isex(300, 10, 1);
    put_text(r.MSG_DE, "01ERROR > alter Text");
    put_text(r.MSG_EN, "02ERROR > old text");
    r.MSG_DE[80] = r.MSG_EN[80] = 'X';
    std::memset(r.GAP_162, 0x5A, sizeof r.GAP_162);
    return r;
  }());
}

// B_CP1 ----------------------------------------------------------------------

void cp_seeds() {
  const char* t = "b_cp1";
  struct Case {
    const char* name;
    double p, t;
  };
  // Limits come as pairs with one value on the limit and one just past it, such as 0.005 and
  // 0.0049 or 1000 and 1000.0001. Temperatures ending in .85 are whole kelvins: 376.85 + 273.15 =
  // 650.
  constexpr Case kCases[] = {
      {"region1-30bar-26.85C", 30, 26.85},
      {"region2-0.035bar-426.85C", 0.035, 426.85},
      {"low-limit-0.005bar", 0.005, 100},
      {"below-0.0049bar", 0.0049, 100},
      {"high-limit-1000bar", 1000, 300},
      {"above-1000.0001bar", 1000.0001, 300},
      {"below-minus0.01C", 1, -0.01},
      {"region5-2000C", 1, 2000},
      {"region5-1000C-100bar", 100, 1000},
      {"outside-1000C-100.000001bar", 100.000001, 1000},
      {"region2-800C-1000bar", 1000, 800},
      {"region5-800.01C", 100, 800.01},
      {"region3-255.837018bar-376.85C", 255.837018, 376.85},
      {"region3-222.930643bar-376.85C", 222.930643, 376.85},
      {"region3-783.095639bar-476.85C", 783.095639, 476.85},
      {"region3-near-critical-220.64bar-373.95C", 220.64, 373.95},
      {"b23-350C-165.292bar", 165.2919, 350},
      {"region3-230bar-373C", 230, 373},
      {"region3-400bar-400C", 400, 400},
      {"nan", kNaN, kNaN},
  };
  // Inside the loop `t` is still the target name; the number of the case is c.t.
  for (const Case& c : kCases) write_seed(t, c.name, CP_REC{c.p, c.t, 0.0});
}

// GEWKONTROLLE ---------------------------------------------------------------

CHECK_REC check(float d, std::int32_t n, float w, float a, float b, float inner, float c,
                std::int32_t bits) {
  // Positional initialisation: the values must follow the member order of CHECK_REC, and the zeros
  // hold the places of members the helper does not take. A member inserted or moved there shifts
  // values here, possibly without a compile error.
  return CHECK_REC{d, 0, n, w, 0, a, b, inner, c, bits, 0};
}

void check_seeds() {
  const char* t = "gewkontrolle";
  write_seed(t, "all-checks-fit", check(200, 8, 30, 40, 46, 100, 36, 15));
  // Eight points spaced evenly on a circle of diameter 200 lie 200 * sin(22.5 degrees) = 76.537
  // apart, so 76.54 is just above that chord. The last argument is a bit mask: 1 asks for check 1,
  // 4 for check 3, 15 for all four low bits.
  write_seed(t, "part-76.54-check1", check(200, 8, 76.54f, 40, 46, 100, 36, 1));
  write_seed(t, "part-76.54-check3", check(200, 8, 76.54f, 40, 46, 100, 36, 4));
  write_seed(t, "tool-a-0", check(200, 8, 30, 0, 46, 100, 36, 1));
  write_seed(t, "tools-0", check(200, 8, 30, 0, 0, 100, 36, 3));
  write_seed(t, "step1-fails-tool-a-0", check(200, 8, 80, 0, 0, 100, 36, 1));
  write_seed(t, "tool-b-negative-check3", check(200, 8, 30, 40, -5, 100, 36, 4));
  write_seed(t, "no-checks", check(200, 8, 300, 400, 460, 100, 360, 0));
  write_seed(t, "radial", check(200, 8, 30, 40, 46, 150, 36, 2));
  write_seed(t, "n0", check(200, 0, 30, 40, 46, 100, 36, 15));
  write_seed(t, "result-bits-2", [] {
    auto r = check(200, 8, 30, 40, 46, 100, 36, 15);
    r.RESULT_BITS = 2;
    return r;
  }());
}

// GEWWAHL --------------------------------------------------------------------

SELECT_REC select(std::int32_t lang, const char* kind, std::int32_t method) {
  SELECT_REC r{};
  r.LANG = lang;
  put_text(r.SPARE_TEXT, "");
  // Copies exactly two characters without a terminator, so `kind` must have at least two; a blank
  // kind is passed as two spaces, not as an empty string.
  std::memcpy(r.KIND, kind, 2);
  r.METHOD_BITS = method;
  r.N_MIN = 4;
  r.D_BOLT_CIRCLE = 400;
  r.D_INNER = 300;
  // Filled with a visible pattern so that rows the call writes can be told from rows it leaves.
  // The reference makes memset work on the record itself and sizeof give the full row.
  for (auto& row : r.ROWS) std::memset(row, 'x', sizeof row);
  return r;
}

void select_seeds() {
  const char* t = "gewwahl";
  constexpr std::int32_t kArea = 1 << 29;
  write_seed(t, "area-ss", [] {
    auto r = select(1, "SS", kArea | 3);
    r.A_REQ = 2000;
    return r;
  }());
  write_seed(t, "area-ds-lang2", [] {
    auto r = select(2, "DS", kArea | 1);
    r.A_REQ = 5000;
    r.D_IN_USE = 20;
    return r;
  }());
  write_seed(t, "area-zero", [] {
    auto r = select(1, "SS", kArea);
    r.A_REQ = 0;
    return r;
  }());
  write_seed(t, "area-nmin8-stop", [] {
    auto r = select(1, "SS", kArea);
    r.A_REQ = 1000;
    r.N_MIN = 8;
    return r;
  }());
  // Bit 31 is the sign bit, so it is built from an unsigned constant and converted. All pairs must
  // have the same type for the list to compile, which the conversion to std::int32_t also ensures.
  for (auto [name, method] : {std::pair{"bit30", 1 << 30}, std::pair{"bit31", std::int32_t(0x80000000u)},
                              std::pair{"bit28", 1 << 28}}) {
    for (const char* kind : {"SS", "DS"}) {
      auto r = select(1, kind, method | 3);
      r.N_MIN = 8;
      r.Z_1A = 1.0f;
      r.F_1 = 200000;
      r.K_1A = 300;
      r.F_2 = 100000;
      r.Z_2 = 1.1f;
      r.K_2 = 200;
      r.F_3 = 150000;
      r.Z_3 = 1.0f;
      r.Z_1B = 1.2f;
      r.K_1B = 250;
      r.L_REF = 100;
      r.D_IN_USE = 24;
      write_seed(t, std::string(name) + "-" + kind, r);
    }
  }
  write_seed(t, "bit30-infinite-circle", [] {
    auto r = select(1, "SS", 1 << 30);
    r.D_BOLT_CIRCLE = std::numeric_limits<float>::infinity();
    r.F_1 = 1e30f;
    r.K_1A = 1;
    r.Z_1A = 1;
    return r;
  }());
  // A_REQ stays 0 from the helper, so this is the area-zero request with another language number.
  write_seed(t, "lang3", select(3, "SS", kArea));
  write_seed(t, "kind-blank", select(1, "  ", kArea));
}

// GEWDATEN -------------------------------------------------------------------

THREAD_REC thread(float d, float pitch, const char* kind) {
  THREAD_REC r{};
  r.LANG = 1;
  // Old text on purpose: each seed enters the call with a message left in the record.
  put_text(r.MSG_TEXT, "alter Text");
  r.D_NOM = d;
  r.MU_HEAD = 0.14f;
  r.MU_THREAD = 0.12f;
  put_text(r.PIPE_SIZE, "");
  std::memcpy(r.KIND, kind, 2);
  r.PITCH = pitch;
  return r;
}

void thread_seeds() {
  const char* t = "gewdaten";
  write_seed(t, "stud-m16", thread(16, 0, "SS"));
  write_seed(t, "reduced-shank-m20", thread(20, 0, "DS"));
  write_seed(t, "reduced-shank-m20-status2", [] {
    auto r = thread(20, 0, "DS");
    r.STATUS = 2;
    return r;
  }());
  write_seed(t, "thread-m20-status2", [] {
    auto r = thread(20, 0, "  ");
    r.STATUS = 2;
    return r;
  }());
  write_seed(t, "m4.9", thread(4.9f, 0, "  "));
  write_seed(t, "m1000-pitch0", thread(1000, 0, "  "));
  write_seed(t, "m1000-pitch8", thread(1000, 8, "  "));
  write_seed(t, "m1001", thread(1001, 0, "  "));
  write_seed(t, "m12.7-hex4014", [] {
    auto r = thread(12.7f, 0, "  ");
    r.F_HEX_4014 = 1;
    return r;
  }());
  write_seed(t, "m13", thread(13, 0, "  "));
  write_seed(t, "m15-pitch0", thread(15, 0, "  "));
  write_seed(t, "m15-pitch1.5", thread(15, 1.5f, "  "));
  write_seed(t, "m12-pitch0.7", thread(12, 0.7f, "  "));
  write_seed(t, "m12-pitch0.75", thread(12, 0.75f, "  "));
  write_seed(t, "m10-pitch1.25", thread(10, 1.25f, "  "));
  write_seed(t, "m12-pitch1.5-hex4014", [] {
    auto r = thread(12, 1.5f, "  ");
    r.F_HEX_4014 = 1;
    return r;
  }());
  write_seed(t, "stud-with-cap4762", [] {
    auto r = thread(16, 0, "SS");
    r.F_CAP_4762 = 1;
    return r;
  }());
  write_seed(t, "m72-waisted-pitch0", [] {
    auto r = thread(72, 0, "  ");
    r.F_WAISTED = 1;
    return r;
  }());
  write_seed(t, "m72-waisted-pitch6", [] {
    auto r = thread(72, 6, "  ");
    r.F_WAISTED = 1;
    return r;
  }());
  write_seed(t, "lang3-failure", [] {
    auto r = thread(13, 0, "  ");
    r.LANG = 3;
    return r;
  }());
  write_seed(t, "lang2-capnut", [] {
    auto r = thread(6, 0, "  ");
    r.LANG = 2;
    r.F_CAPNUT_2510 = 1;
    return r;
  }());
  write_seed(t, "negative-pitch", thread(20, -1, "  "));
  write_seed(t, "nut4032-m6", [] {
    auto r = thread(6, 0, "  ");
    r.F_NUT_4032 = 1;
    return r;
  }());
  // The flags are reached by offset so that one loop can set a different member each time.
  for (auto [name, offset] : {std::pair{"set4026-m8", offsetof(THREAD_REC, F_SET_4026)},
                              std::pair{"set4028-m8", offsetof(THREAD_REC, F_SET_4028)},
                              std::pair{"hex4017-m8", offsetof(THREAD_REC, F_HEX_4017)},
                              std::pair{"cap4762-m8", offsetof(THREAD_REC, F_CAP_4762)},
                              std::pair{"stud-flag-m8", offsetof(THREAD_REC, F_STUD)},
                              std::pair{"nut2510-m8", offsetof(THREAD_REC, F_NUT_2510)},
                              std::pair{"metric-m8", offsetof(THREAD_REC, F_METRIC)}}) {
    auto r = thread(8, 0, "  ");
    const std::int32_t one = 1;
    // Copies four bytes, so every member listed above must be a 32-bit integer for the flag to
    // read as 1.
    std::memcpy(reinterpret_cast<char*>(&r) + offset, &one, sizeof one);
    write_seed(t, name, r);
  }
  for (auto [name, size] : {std::pair{"pipe-a-1/2", "1/2"}, std::pair{"pipe-a-1 1/4", "1 1/4"},
                            std::pair{"pipe-a-6", "6"}, std::pair{"pipe-a-unknown", "7"}}) {
    auto r = thread(0, 0, "  ");
    r.F_PIPE_A = 1;
    put_text(r.PIPE_SIZE, size);
    std::string file = name;
    // The pipe size stays in the record as it is, but its '/' would split the file name into
    // directories: "pipe-a-1 1/4" becomes "pipe-a-1_1_4".
    for (char& c : file) {
      if (c == '/' || c == ' ') c = '_';
    }
    write_seed(t, file, r);
  }
  write_seed(t, "pipe-b-1_2", [] {
    auto r = thread(0, 0, "  ");
    r.F_PIPE_B = 1;
    put_text(r.PIPE_SIZE, "1/2");
    return r;
  }());
}

}  // namespace

// Existing seed files are overwritten but never deleted, so after a case is renamed or dropped its
// old file stays in the directory and is still replayed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  steam_seeds();
  isex_seeds();
  cp_seeds();
  check_seeds();
  select_seeds();
  thread_seeds();
  return 0;
}
