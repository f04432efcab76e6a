// Bolt selection through SELECT_REC records: candidate lists, the four count
// methods, the angle rule, the fit checks and their notes, the row format,
// the stop at N_MIN, the language choice, and requests without a proposal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bolt_selection.hpp"
#include "threadkit.h"

namespace threadkit {
namespace {

const std::string kFree = "FREI" + std::string(76, ' ');
const std::string kSocketNote = "Nur mit Steckschl\x81" "ssel nach DIN 3124";

std::string row_text(std::string_view head, std::string_view note = "") {
  std::string row(head);
  row += note;
  row.resize(80, ' ');
  return row;
}

// Core diameters of the candidates, as the lookup gives them.
constexpr float kCoreM20Stud = 16.5298252f;
constexpr float kCoreM8Stud = 6.25841236f;

float area(float d_core) { return 3.1415927f / 4.0f * (d_core * d_core); }

class BoltSelection : public ::testing::Test {
 protected:
  // A request as a careless host leaves it: every row byte 'Z', the numbers
  // 0, then the kind and the method.
  static SELECT_REC request(const char* kind, std::uint32_t method_bits) {
    SELECT_REC r;
    std::memset(&r, 0, sizeof r);
    std::memset(r.ROWS, 'Z', sizeof r.ROWS);
    r.LANG = 1;
    std::memcpy(r.SPARE_TEXT, "SPAR", 4);
    std::memcpy(r.KIND, kind, 2);
    r.METHOD_BITS = static_cast<std::int32_t>(method_bits);
    return r;
  }

  // The flange of the worked examples: bolt circle 300 mm, inner diameter
  // 200 mm, 8 bolts at least, bolts M20 in use. Load case 1: 400 kN at the
  // strengths 300 and 260 N/mm2, case 2: 300 kN at 400 N/mm2, case 3:
  // 350 kN; Z = 1.13 (about the square root of 4/pi, so that a requirement
  // is a core diameter).
  static SELECT_REC flange(const char* kind, std::uint32_t method_bits) {
    SELECT_REC r = request(kind, method_bits | kCheckNeighbourFit | kCheckRadialFit);
    r.D_IN_USE = 20.0f;
    r.N_MIN = 8.0f;
    r.D_BOLT_CIRCLE = 300.0f;
    r.D_INNER = 200.0f;
    r.L_REF = 60.0f;
    r.Z_1A = 1.13f;
    r.F_1 = 400000.0f;
    r.K_1A = 300.0f;
    r.Z_1B = 1.13f;
    r.K_1B = 260.0f;
    r.F_2 = 300000.0f;
    r.Z_2 = 1.13f;
    r.K_2 = 400.0f;
    r.F_3 = 350000.0f;
    r.Z_3 = 1.13f;
    return r;
  }

  static std::vector<std::string> rows_of(const SELECT_REC& r) {
    std::vector<std::string> rows;
    for (const auto& row : r.ROWS) rows.emplace_back(row, row + 80);
    return rows;
  }

  // Runs GEWWAHL and returns the rows; every other byte must stay.
  static std::vector<std::string> select(SELECT_REC& r) {
    SELECT_REC before = r;
    EXPECT_EQ(GEWWAHL(&r), 0);
    EXPECT_EQ(std::memcmp(&before, &r, offsetof(SELECT_REC, ROWS)), 0);
    return rows_of(r);
  }

  // The expected rows: "FREI" except the given ones (numbered from 1).
  static std::vector<std::string> expected(
      const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::string> out(kSelectionRows, kFree);
    for (const auto& [k, text] : rows) out[static_cast<std::size_t>(k - 1)] = text;
    return out;
  }
};

// Bit 30 on the flange, studs. M24 at 8 bolts by hand: load case 1 needs
// 1.13 sqrt(400000 / (8 * 260)) + 3 = 18.67 (the weaker strength decides),
// case 2 1.13 sqrt(300000 / 3200) = 10.94, case 3 with 1.1 F_1 = 440 kN
// 13.25; 18.67 <= 19.84, the core of M24: 8 bolts, which is N_MIN, so the
// selection stops there. M20 (core 16.53) needs 12 bolts (15.79; at 10
// bolts 17.02). M8 to M12 are passed over: their nuts stop fitting side by
// side before their cores suffice.
TEST_F(BoltSelection, Bit30Studs) {
  SELECT_REC r = flange("SS", kMethod30);
  EXPECT_EQ(select(r), expected({{5, row_text(" 30   M 14 x 2.00   ")},
                                 {6, row_text(" 20   M 16 x 2.00   ")},
                                 {7, row_text(" 16   M 18 x 2.50   ")},
                                 {8, row_text(" 12   M 20 x 2.50   ", "Eingesetztes Gewinde")},
                                 {9, row_text(" 10   M 22 x 2.50   ")},
                                 {10, row_text("  8   M 24 x 3.00   ")}}));
}

// Bit 31 (allowance from the load-case-1 requirement, no 1.1 F_1): M22
// meets 17.59 at 8 bolts. M18 meets it at 14 bolts, which the angle rule
// raises to 16; M14 at 26, raised to 30; M12 at 40, where neither a ring
// spanner nor a socket fits beside the neighbouring nut.
TEST_F(BoltSelection, Bit31Studs) {
  SELECT_REC r = flange("SS", kMethod31);
  const auto rows = expected({{5, row_text(" 30   M 14 x 2.00   ")},
                              {6, row_text(" 18   M 16 x 2.00   ")},
                              {7, row_text(" 16   M 18 x 2.50   ")},
                              {8, row_text(" 10   M 20 x 2.50   ", "Eingesetztes Gewinde")},
                              {9, row_text("  8   M 22 x 2.50   ")}});
  EXPECT_EQ(select(r), rows);
  SELECT_REC bit28 = flange("SS", kMethod28);
  EXPECT_EQ(select(bit28), rows);  // the same for studs
}

// Reduced-shank bolts: under bit 30 every requirement times 0.9; under bit
// 28 no allowance at all; under bit 31 none only while 2 d <= L_REF.
TEST_F(BoltSelection, ReducedShankBolts) {
  SELECT_REC bit30 = flange("DS", kMethod30);
  EXPECT_EQ(select(bit30), expected({{2, row_text(" 20   M 16 x 2.00   ")},
                                     {3, row_text(" 12   M 20 x 2.50   ", "Eingesetztes Gewinde")},
                                     {4, row_text("  8   M 24 x 3.00   ")}}));
  const auto no_allowance =
      expected({{1, row_text(" 24   M 12 x 1.75   ")},
                {2, row_text(" 12   M 16 x 2.00   ")},
                {3, row_text("  8   M 20 x 2.50   ", "Eingesetztes Gewinde")}});
  SELECT_REC bit28 = flange("DS", kMethod28);
  EXPECT_EQ(select(bit28), no_allowance);
  SELECT_REC bit31 = flange("DS", kMethod31);
  EXPECT_EQ(select(bit31), no_allowance);  // L_REF 60: 2 d <= 60 up to M30
  bit31 = flange("DS", kMethod31);
  bit31.L_REF = 30.0f;  // only M12 without allowance
  EXPECT_EQ(select(bit31), expected({{1, row_text(" 24   M 12 x 1.75   ")},
                                     {2, row_text(" 24   M 16 x 2.00   ")},
                                     {3, row_text(" 12   M 20 x 2.50   ", "Eingesetztes Gewinde")},
                                     {4, row_text("  8   M 24 x 3.00   ")}}));
}

// The allowance branches and the requirements of the iterative methods, one
// stud candidate each, every factor Z = 1 on a 2000 mm circle (the chord
// never decides). Cores: M36 30.4555 (d3 min the same), M48 41.0727, M64
// 55.6928. Each count is the one that the neighbouring branch or formula
// would not give.
struct RequirementCase {
  const char* name;
  std::uint32_t method;
  int row;
  float F_1, K_1A, K_1C, F_3, K_2;
  const char* head;
  const char* kind = "SS";
  float F_2 = 0.0f;
  float L_REF = 0.0f;
  float D_BOLT_CIRCLE = 2000.0f;
};

const RequirementCase kRequirementCases[] = {
    // c = 5 - 0.1 * 30.4555 = 1.954: 10 bolts need sqrt(830) + c = 30.76,
    // 12 bolts 28.25 (c from the diameter, 1.4, would pass at 10).
    {"bit 30, 24 < d < 48: allowance from d3 min", kMethod30, 14, 8300, 1, 0, 0, 1e6f,
     " 12   M 36 x 4.00   "},
    // The same allowance decides: 12 bolts need sqrt(9400 / 12) + 1.954 =
    // 29.94 and fit (an allowance 1 mm larger would not, nor would 10 bolts).
    {"bit 30, 24 < d < 48: the allowance decides", kMethod30, 14, 9400, 1, 0, 0, 1e6f,
     " 12   M 36 x 4.00   "},
    // M24 is the last diameter with the allowance 3: 8 bolts need
    // sqrt(2265.4 / 8) + 3 = 19.83 within the core 19.838 (the middle
    // formula, 5 - 0.1 * 19.838 = 3.016, would need 19.84).
    {"bit 30, d = 24: allowance 3", kMethod30, 10, 2265.4f, 1, 0, 0, 1e6f,
     "  8   M 24 x 3.00   "},
    // c = 1: 10 bolts need sqrt(1610) + 1 = 41.13 > 41.07 (the middle
    // formula, 0.89, would pass at 10).
    {"bit 30, d >= 48: allowance 1", kMethod30, 18, 16100, 1, 0, 0, 1e6f, " 12   M 48 x 5.00   "},
    // The third strength 0.5 doubles the load: 14 bolts need
    // sqrt(12000 / 14) + 1.954 = 31.23, 16 bolts 29.34. K_1B = 0 takes no part.
    {"bit 30, third strength of load case 1", kMethod30, 14, 6000, 1, 0.5f, 0, 1e6f,
     " 16   M 36 x 4.00   "},
    {"bit 30, no third strength", kMethod30, 14, 6000, 1, 0, 0, 1e6f, "  8   M 36 x 4.00   "},
    // F_1 = 0: r3 = sqrt(F_3 / n): 8 bolts 31.62, 10 bolts 28.28.
    {"bit 30, case 3 from F_3 alone", kMethod30, 14, 0, 0, 0, 8000, 1, " 10   M 36 x 4.00   "},
    // r3 from 1.1 F_1 = 8800 over F_3 = 1000: 8 bolts 33.17, 10 bolts 29.66.
    {"bit 30, case 3 from 1.1 F_1", kMethod30, 14, 8000, 100, 0, 1000, 1, " 10   M 36 x 4.00   "},
    // r0 = sqrt(7700 / 10) = 27.75, c = (65 - r0) / 15 = 2.48: 30.23 fits
    // at 10 bolts (c = 3 would not).
    {"bit 31, 20 < r0 < 50: allowance (65 - r0) / 15", kMethod31, 14, 7700, 1, 0, 0, 0,
     " 10   M 36 x 4.00   "},
    // r0 = sqrt(820) = 28.64, c = 2.42: 31.06 does not fit at 10 bolts
    // (c = 1 would).
    {"bit 31, the same above the core", kMethod31, 14, 8200, 1, 0, 0, 0, " 12   M 36 x 4.00   "},
    // r0 = sqrt(3010) = 54.86 >= 50, c = 1: 55.86 > 55.69 at 10 bolts (the
    // middle formula, 0.68, would fit).
    {"bit 31, r0 >= 50: allowance 1", kMethod31, 22, 30100, 1, 0, 0, 0, " 12   M 64 x 6.00   "},
    // The requirement is rounded to 0.01, halves up: r0 = sqrt(783.301) =
    // 27.98751, c = 2.46750, r = 30.45501 below the core, rounded 30.46
    // above it. 30.45200 rounds to 30.45 and fits.
    {"bit 31, rounding up past the core", kMethod31, 14, 7833.01f, 1, 0, 0, 0,
     " 12   M 36 x 4.00   "},
    {"bit 31, rounding down to the core", kMethod31, 14, 7831.2f, 1, 0, 0, 0,
     " 10   M 36 x 4.00   "},
    // F_3 = 0 but F_1 given: case 3 with 1.1 F_1 all the same.
    {"bit 30, case 3 from 1.1 F_1 without F_3", kMethod30, 14, 8000, 100, 0, 0, 1,
     " 10   M 36 x 4.00   "},
    // Reduced-shank bolts, core of M36 27.5: 0.9 sqrt(850) = 26.24 fits at
    // 10 bolts, sqrt(850) = 29.15 would not; the same for case 2 and case 3.
    {"bit 30, reduced shank: case 2 times 0.9", kMethod30, 8, 0, 0, 0, 0, 1,
     " 10   M 36 x 4.00   ", "DS", 8500},
    {"bit 30, reduced shank: case 3 times 0.9", kMethod30, 8, 0, 0, 0, 8500, 1,
     " 10   M 36 x 4.00   ", "DS"},
    // Bit 31, M24 bolt (core 18): without allowance sqrt(280) = 16.73 fits at
    // 10 bolts; with it (3) 14 bolts, raised to 16 by the angle rule.
    {"bit 31, reduced shank: no allowance at 2 d = L_REF", kMethod31, 4, 2800, 1, 0, 0, 0,
     " 10   M 24 x 3.00   ", "DS", 0, 48},
    {"bit 31, reduced shank: allowance above 2 d", kMethod31, 4, 2800, 1, 0, 0, 0,
     " 16   M 24 x 3.00   ", "DS", 0, 47.9f},
    // The highest count the angle rule lets through, reached by the
    // iteration (below its limit of 1000): M20, sqrt(131600 / 720) + 3 =
    // 16.52 meets the core 16.53, at 718 bolts 16.54 does not. The chord of
    // 720 bolts needs the 100 m circle.
    {"bit 30, 720 bolts", kMethod30, 8, 131600, 1, 0, 0, 1e6f, "720   M 20 x 2.50   ", "SS", 0,
     0, 1e5f},
};

TEST_F(BoltSelection, IterativeAllowancesAndRequirements) {
  for (const RequirementCase& c : kRequirementCases) {
    SCOPED_TRACE(c.name);
    SELECT_REC r = request(c.kind, c.method);
    r.D_BOLT_CIRCLE = c.D_BOLT_CIRCLE;
    r.N_MIN = 4.0f;
    r.Z_1A = r.Z_1B = r.Z_1C = r.Z_2 = r.Z_3 = 1.0f;
    r.L_REF = c.L_REF;
    r.F_1 = c.F_1;
    r.F_2 = c.F_2;
    r.K_1A = c.K_1A;
    r.K_1C = c.K_1C;
    r.F_3 = c.F_3;
    r.K_2 = c.K_2;
    EXPECT_EQ(select(r)[static_cast<std::size_t>(c.row - 1)], row_text(c.head));
  }
}

// Both sides of each edge of the allowance, one step of 0.01 away: a limit
// moved by that much gives the other branch's value.
TEST(Bit31Allowance, BothSidesOfTwentyAndFifty) {
  struct Case {
    float r0;
    double want;
  };
  for (const Case c : {Case{19.99f, 3.0}, Case{20.0f, 3.0}, Case{20.01f, 44.99 / 15.0},
                       Case{49.99f, 15.01 / 15.0}, Case{50.0f, 1.0}, Case{50.01f, 1.0}}) {
    EXPECT_NEAR(allowance_31(c.r0), c.want, 2e-6) << c.r0;
  }
}

TEST_F(BoltSelection, MethodPrecedence) {
  SELECT_REC bit30 = flange("SS", kMethod30);
  SELECT_REC all_three = flange("SS", kMethod30 | kMethod31 | kMethod28);
  EXPECT_EQ(select(all_three), select(bit30));
  SELECT_REC area_first = flange("SS", kMethodArea | kMethod30);
  area_first.A_REQ = 7.0f * area(kCoreM8Stud);
  area_first.N_MIN = 0.0f;
  const auto rows = select(area_first);
  EXPECT_EQ(rows[1], row_text("  8   M  8 x 1.25   "));
}

// Bit 29: n = 2 trunc(ratio / 2 + 0.99); a ratio exceeding an even number
// by less than 0.02 keeps it.
TEST_F(BoltSelection, AreaMethodRounding) {
  struct Case {
    float ratio;
    const char* head;
  };
  for (const Case& c : {Case{6.01f, "  6   M 20 x 2.50   "}, Case{6.03f, "  8   M 20 x 2.50   "},
                        Case{5.0f, "  6   M 20 x 2.50   "}, Case{0.01f, "  2   M 20 x 2.50   "}}) {
    SELECT_REC r = request("SS", kMethodArea);
    r.A_REQ = c.ratio * area(kCoreM20Stud);
    r.N_MIN = -1.0f;
    EXPECT_EQ(select(r)[7], row_text(c.head)) << c.ratio;
  }
}

// Counts whose pitch angle is neither whole nor half a degree go up by 2.
TEST_F(BoltSelection, AngleRule) {
  struct Case {
    float ratio;
    const char* head;
  };
  for (const Case& c : {Case{14.0f, " 16   M 20 x 2.50   "},  // 25.714 deg -> 22.5
                        Case{47.5f, " 48   M 20 x 2.50   "},  // 7.5 deg stays
                        Case{21.5f, " 24   M 20 x 2.50   "},  // 22 -> 24
                        Case{25.5f, " 30   M 20 x 2.50   "},  // 26 -> 28 -> 30
                        Case{9.5f, " 10   M 20 x 2.50   "},
                        Case{719.5f, "720   M 20 x 2.50   "}}) {
    SELECT_REC r = request("SS", kMethodArea);
    r.A_REQ = c.ratio * area(kCoreM20Stud);
    r.N_MIN = -1.0f;
    EXPECT_EQ(select(r)[7], row_text(c.head)) << c.ratio;
  }
  // Beyond 720 no count up to 1000 divides the circle in half degrees.
  SELECT_REC r = request("SS", kMethodArea);
  r.A_REQ = 721.0f * area(kCoreM20Stud);
  EXPECT_EQ(select(r)[7], kFree);
}

TEST_F(BoltSelection, CandidateListsAndStop) {
  SELECT_REC studs = request("SS", kMethodArea);
  studs.N_MIN = -1.0f;
  const auto s = select(studs);
  EXPECT_EQ(s[0], kFree);   // 6 mm is never proposed
  EXPECT_EQ(s[1], row_text("  2   M  8 x 1.25   "));
  EXPECT_EQ(s[21], row_text("  2   M 64 x 6.00   "));
  EXPECT_EQ(s[22], kFree);  // 68 mm has no stud: its lookup message is dropped

  SELECT_REC bolts = request("DS", kMethodArea);
  bolts.N_MIN = -1.0f;
  const auto b = select(bolts);
  EXPECT_EQ(b[0], row_text("  2   M 12 x 1.75   "));
  EXPECT_EQ(b[15], row_text("  2   M 72 x 6.00   "));
  for (std::size_t k = 16; k < kSelectionRows; ++k) EXPECT_EQ(b[k], kFree) << k + 1;

  // A count below N_MIN does not end it.
  SELECT_REC below = request("SS", kMethodArea);
  below.N_MIN = 8.0f;
  const auto u = select(below);
  EXPECT_EQ(u[1], row_text("  2   M  8 x 1.25   "));
  EXPECT_EQ(u[21], row_text("  2   M 64 x 6.00   "));

  // The first row whose count equals N_MIN ends the selection.
  SELECT_REC stop = request("SS", kMethodArea);
  stop.N_MIN = 2.0f;
  const auto t = select(stop);
  EXPECT_EQ(t[1], row_text("  2   M  8 x 1.25   "));
  for (std::size_t k = 2; k < kSelectionRows; ++k) EXPECT_EQ(t[k], kFree) << k + 1;
}

// M20 studs, 16 on a 200 mm circle: the chord 39.02 leaves no room for the
// ring spanner (46) beside the neighbouring nut (34.64 across corners) but
// for the socket (42.8).
TEST_F(BoltSelection, SocketNoteAndBoltsInUse) {
  SELECT_REC r = request("SS", kMethodArea | kCheckNeighbourFit);
  r.A_REQ = 14.0f * area(kCoreM20Stud);
  r.D_BOLT_CIRCLE = 200.0f;
  r.N_MIN = -1.0f;
  auto rows = select(r);
  EXPECT_EQ(rows[7], row_text(" 16   M 20 x 2.50   ", kSocketNote));
  r.D_IN_USE = 20.0f;
  rows = select(r);
  const std::string joined = "Eingesetztes Gewinde , " + kSocketNote;
  EXPECT_EQ(joined.size(), 59u);
  EXPECT_EQ(rows[7], row_text(" 16   M 20 x 2.50   ", joined));
  EXPECT_EQ(rows[7].substr(20 + 23 + 17, 1), "\x81");
  // The note belongs to its candidate only: M22, 12 on the circle, has
  // room for its spanner.
  EXPECT_EQ(rows[8], row_text(" 12   M 22 x 2.50   "));
}

TEST_F(BoltSelection, RadialCheck) {
  // Studs M20: across corners 34.64, spanner head 46, socket 42.8. A radial
  // room of 22 mm takes the socket only; 21 mm neither.
  SELECT_REC r = request("SS", kMethodArea | kCheckRadialFit);
  r.A_REQ = 3.5f * area(kCoreM20Stud);
  r.D_BOLT_CIRCLE = 300.0f;
  r.D_INNER = 256.0f;
  r.N_MIN = -1.0f;
  EXPECT_EQ(select(r)[7], row_text("  4   M 20 x 2.50   ", kSocketNote));
  r.D_INNER = 258.0f;
  EXPECT_EQ(select(r)[7], kFree);
  // A socket margin of exactly 0 (room 21.4 = 42.8 / 2) with no room for
  // the spanner: both margins are <= 0.
  r.D_BOLT_CIRCLE = 42.8f;
  r.D_INNER = 0.0f;
  EXPECT_EQ(select(r)[7], kFree);
  r.D_BOLT_CIRCLE = 42.9f;
  EXPECT_EQ(select(r)[7], row_text("  4   M 20 x 2.50   ", kSocketNote));
}

// The DIN 2510 nut of M72 (across flats 105) has no ring spanner: its
// spanner margin stays 0, so a socket that fits gives the socket note.
TEST_F(BoltSelection, NoSpannerHeadGivesTheSocketNote) {
  SELECT_REC r = request("DS", kMethodArea | kCheckNeighbourFit);
  r.D_BOLT_CIRCLE = 2000.0f;
  r.N_MIN = -1.0f;
  EXPECT_EQ(select(r)[15], row_text("  2   M 72 x 6.00   ", kSocketNote));
}

TEST_F(BoltSelection, LanguageChoosesTheList) {
  SELECT_REC one = flange("SS", kMethod30);
  SELECT_REC two = flange("SS", kMethod30);
  two.LANG = 2;
  EXPECT_EQ(select(two), select(one));
  SELECT_REC other = flange("SS", kMethod30);
  other.LANG = 3;
  EXPECT_EQ(select(other), std::vector<std::string>(kSelectionRows, std::string(80, 'Z')));
}

// Requests that give no proposal: every row "FREI", no hang, no count that
// is not a number.
TEST_F(BoltSelection, RequestsWithoutProposal) {
  const std::vector<std::string> all_free(kSelectionRows, kFree);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  SELECT_REC kind = flange("XX", kMethod30);
  EXPECT_EQ(select(kind), all_free);
  SELECT_REC no_method = flange("SS", kCheckNeighbourFit);
  EXPECT_EQ(select(no_method), all_free);

  for (float a_req : {nan, inf, -inf, -1.0e6f, 1.0e12f}) {
    SELECT_REC r = request("SS", kMethodArea);
    r.A_REQ = a_req;
    EXPECT_EQ(select(r), all_free) << a_req;
  }
  for (float n_min : {nan, inf, -inf, 0.0f, 1.0f, 1.0e9f, 2000.0f}) {
    SELECT_REC r = flange("SS", kMethod30);
    r.N_MIN = n_min;
    EXPECT_EQ(select(r), all_free) << n_min;
  }
  // A chord that never fails with a requirement that is never met: the
  // search ends at 1000 bolts.
  SELECT_REC endless = flange("SS", kMethod31);
  endless.D_BOLT_CIRCLE = inf;
  endless.K_1A = 0.0f;
  EXPECT_EQ(select(endless), all_free);
  SELECT_REC nan_force = flange("DS", kMethod30);
  nan_force.F_2 = nan;
  EXPECT_EQ(select(nan_force), all_free);
}

// A bolt circle of minus infinity makes the chord of a negative count
// infinite, so from a hugely negative N_MIN the iterative search would step
// by 2 toward 1000 for ever (at -FLT_MAX the step does not even change the
// count). A count that is not positive passes the candidate over at once.
TEST_F(BoltSelection, NegativeCountsEndTheIterativeSearch) {
  const std::vector<std::string> all_free(kSelectionRows, kFree);
  for (std::uint32_t method : {kMethod30, kMethod31, kMethod28}) {
    for (float n_min : {-std::numeric_limits<float>::max(), -1.0e7f, -2.0f}) {
      SELECT_REC r = flange("SS", method);
      r.D_BOLT_CIRCLE = -std::numeric_limits<float>::infinity();
      r.N_MIN = n_min;
      r.K_1A = 0.0f;
      EXPECT_EQ(select(r), all_free) << method << " " << n_min;
    }
  }
}

}  // namespace
}  // namespace threadkit
