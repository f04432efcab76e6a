// The thread, part and tool tables against the relations of the standards
// they come from (ISO 68-1 and ISO 724 profiles, ISO 965-1 tolerances,
// ISO 228-1 pipe threads, ISO 273 clearance holes, the geometry of hexagons
// and the tools around them) and against published value tables where we
// have them. The values the tables hold on purpose against today's
// standards ("Data as the tables give it" in docs/engineering.md) are
// listed once here and checked as such. And every comparison at a limit of
// the fit check, exactly at the limit and one ulp to either side.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bolt_circle.hpp"
#include "construction_check.hpp"
#include "part_tables.hpp"
#include "thread_tables.hpp"

namespace threadkit {
namespace {

const double kH = std::sqrt(3.0) / 2.0;  // height of the fundamental triangle per pitch

double round3(double x) { return std::round(x * 1000.0) / 1000.0; }

std::string named(const char* what, int number) {
  std::string s(what);
  s += std::to_string(number);
  return s;
}

// ------------------------------------------------------- profile (ISO 68-1)

// Basic offsets below d per pitch: d - d2 = 3/4 H, d - d3 = 17/12 H,
// d - D1 = 5/4 H.
const double kExactD2 = 0.75 * kH;
const double kExactD3 = 17.0 / 12.0 * kH;
const double kExactD1 = 1.25 * kH;

// The chart's factors: d - d3 is ISO 68-1's rounded to five decimals; the
// chart's d - d2 and d - D1 factors are one unit in the fifth decimal above
// (0.64953 and 1.08254 for 0.649519 and 1.082532).
TEST(MetricProfile, SeriesFactorsFromTheFundamentalTriangle) {
  const SeriesOffsets per_pitch = SERIES_CONSTANTS(1, 1.0f);
  EXPECT_FLOAT_EQ(per_pitch.d_minus_d3, static_cast<float>(std::round(kExactD3 * 1e5) / 1e5));
  EXPECT_FLOAT_EQ(per_pitch.d_minus_d2, static_cast<float>(std::round(kExactD2 * 1e5) / 1e5 + 1e-5));
  EXPECT_FLOAT_EQ(per_pitch.d_minus_D1, static_cast<float>(std::round(kExactD1 * 1e5) / 1e5 + 1e-5));
  const SeriesOffsets s3 = SERIES_CONSTANTS(3, 1.25f);
  EXPECT_EQ(s3.d_minus_d2, per_pitch.d_minus_d2 * 1.25f);
  EXPECT_EQ(s3.d_minus_d3, per_pitch.d_minus_d3 * 1.25f);
}

// The fine series hold the products for their own pitch, rounded to three
// decimals; series 3 (pitches 1 and 1.25) has d - D1 as the chart prints it,
// 1.082 and 1.354 (not 1.083 and 1.353). Every chart cell of a series has
// that series' pitch.
TEST(MetricProfile, FineSeriesAreTheProductsForTheirPitch) {
  const std::map<int, float> pitch_of_series = {{2, 0.75f}, {4, 1.5f}, {5, 2.0f}, {6, 3.0f},
                                                {7, 4.0f},  {8, 6.0f}, {9, 8.0f}};
  for (const auto& [series, pitch] : pitch_of_series) {
    SCOPED_TRACE(named("series ", series));
    const SeriesOffsets o = SERIES_CONSTANTS(series, 99.0f);
    EXPECT_NEAR(o.d_minus_d2, kExactD2 * pitch, 0.0005 + 1e-6);
    EXPECT_NEAR(o.d_minus_d3, kExactD3 * pitch, 0.0005 + 1e-6);
    EXPECT_NEAR(o.d_minus_D1, kExactD1 * pitch, 0.0005 + 1e-6);
  }
  EXPECT_EQ(SERIES_CONSTANTS(3, 1.0f).d_minus_D1, 1.082f);
  EXPECT_EQ(SERIES_CONSTANTS(3, 1.25f).d_minus_D1, 1.354f);
  EXPECT_NEAR(1.082, kExactD1 * 1.0, 0.001);
  EXPECT_NEAR(1.354, kExactD1 * 1.25, 0.001);
  for (const ChartRow& row : DIAMETER_CHART) {
    for (const PitchCell& c : row.cells) {
      if (c.pitch == 0.0f || c.series == 1) continue;
      if (c.series == 3) {
        EXPECT_TRUE(c.pitch == 1.0f || c.pitch == 1.25f) << "M" << row.d;
      } else {
        EXPECT_EQ(c.pitch, pitch_of_series.at(c.series)) << "M" << row.d;
      }
    }
  }
}

// ---------------------------------------------------- tolerances (ISO 965-1)

// The R40 series of preferred numbers, to which ISO 965-1 rounds its
// tolerances (micrometres).
const std::vector<double>& r40() {
  static const std::vector<double> values = [] {
    const double base[] = {1.00, 1.06, 1.12, 1.18, 1.25, 1.32, 1.40, 1.50, 1.60, 1.70,
                           1.80, 1.90, 2.00, 2.12, 2.24, 2.36, 2.50, 2.65, 2.80, 3.00,
                           3.15, 3.35, 3.55, 3.75, 4.00, 4.25, 4.50, 4.75, 5.00, 5.30,
                           5.60, 6.00, 6.30, 6.70, 7.10, 7.50, 8.00, 8.50, 9.00, 9.50};
    std::vector<double> v;
    for (double scale : {10.0, 100.0, 1000.0}) {
      for (double b : base) v.push_back(std::round(b * scale * 10.0) / 10.0);
    }
    v.push_back(10000.0);
    return v;
  }();
  return values;
}
bool is_r40(double um) {
  for (double r : r40()) {
    if (std::abs(r - um) < 0.01) return true;
  }
  return false;
}
// A value is one of the two R40 numbers around the formula's value.
bool brackets(double um, double formula) {
  const auto& v = r40();
  for (std::size_t k = 0; k + 1 < v.size(); ++k) {
    if (v[k] <= formula && formula <= v[k + 1]) {
      return std::abs(um - v[k]) < 0.01 || std::abs(um - v[k + 1]) < 0.01;
    }
  }
  return false;
}

// The pitch and the diameters of every chart cell that refers to a row.
struct TolUse {
  std::set<float> pitches;
  int d_min = 100000;
  int d_max = 0;
};
std::map<int, TolUse> tol_uses() {
  std::map<int, TolUse> uses;
  for (const ChartRow& row : DIAMETER_CHART) {
    for (const PitchCell& c : row.cells) {
      if (c.pitch == 0.0f) continue;
      TolUse& u = uses[c.tol_row];
      u.pitches.insert(c.pitch);
      u.d_min = std::min(u.d_min, row.d);
      u.d_max = std::max(u.d_max, row.d);
    }
  }
  return uses;
}

// ISO 965-1 diameter ranges up to 355 mm; the pitch-diameter tolerance
// takes the geometric mean of the range's limits.
double range_mean(int d_min, int d_max, bool& in_one_range) {
  const double limits[] = {2.8, 5.6, 11.2, 22.4, 45.0, 90.0, 180.0, 355.0};
  for (std::size_t k = 0; k + 1 < std::size(limits); ++k) {
    if (limits[k] < d_min && d_min <= limits[k + 1]) {
      in_one_range = d_max <= limits[k + 1];
      return std::sqrt(limits[k] * limits[k + 1]);
    }
  }
  in_one_range = false;
  return 0.0;
}

// The rows that hold other values on purpose: TD1 of row 31 (0.660 where
// ISO 965-1 has 0.600 for pitch 4) and the d3 deductions of rows 34 to 36;
// row 33 (M5) deducts 0.140, one unit in the last decimal above es + H/6.
const std::map<int, float> kOwnTD1 = {{31, 0.660f}};
const std::map<int, float> kOwnD3Deduction = {
    {33, 0.140f}, {34, 0.646f}, {35, 0.783f}, {36, 0.808f}};

// Tolerance grade 6 of ISO 965-1 (micrometres): Td2 = 90 P^0.4 d^0.1,
// TD2 = 1.32 Td2, Td = 180 P^(2/3) - 3.15 P^(-1/2), TD1 = 433 P - 190 P^1.22
// below a pitch of 1 and 230 P^0.7 from 1 on; es of g = -(15 + 11 P), which
// ISO 965-1 tabulates within 3 um of the formula. Rows of diameters above
// 355 mm, which ISO 965-1 does not cover, are checked for R40 values only.
TEST(Tolerances, Grade6AfterIso965) {
  const auto uses = tol_uses();
  std::map<float, const TolRow*> first_of_pitch;
  for (int t = 1; t <= kTolRowCount; ++t) {
    SCOPED_TRACE(named("tolerance row ", t));
    ASSERT_EQ(uses.count(t), 1u);
    const TolUse& u = uses.at(t);
    ASSERT_EQ(u.pitches.size(), 1u);
    const double P = *u.pitches.begin();
    const TolRow& r = tol_row(t);
    const double es = 1000.0 * r.es;
    const double td2 = 1000.0 * (double(r.es_Td2) - double(r.es));
    const double td = 1000.0 * (double(r.es_Td) - double(r.es));
    const double TD2 = 1000.0 * r.TD2;
    const double TD1 = 1000.0 * r.TD1;
    EXPECT_TRUE(is_r40(td2)) << td2;
    EXPECT_TRUE(is_r40(td)) << td;
    EXPECT_TRUE(is_r40(TD2)) << TD2;
    if (kOwnTD1.count(t) != 0) {
      EXPECT_EQ(r.TD1, kOwnTD1.at(t));
    } else {
      EXPECT_TRUE(is_r40(TD1)) << TD1;
      EXPECT_TRUE(brackets(TD1, P < 1.0 ? 433.0 * P - 190.0 * std::pow(P, 1.22)
                                        : 230.0 * std::pow(P, 0.7)));
    }
    EXPECT_NEAR(es, 15.0 + 11.0 * P, 3.0 + 1e-6);
    EXPECT_TRUE(brackets(td, 180.0 * std::pow(P, 2.0 / 3.0) - 3.15 / std::sqrt(P))) << td;
    bool in_one_range = false;
    const double d = range_mean(u.d_min, u.d_max, in_one_range);
    if (u.d_max <= 355) {
      EXPECT_TRUE(in_one_range);
      const double td2_formula = 90.0 * std::pow(P, 0.4) * std::pow(d, 0.1);
      EXPECT_TRUE(brackets(td2, td2_formula)) << td2 << " against " << td2_formula;
      EXPECT_TRUE(brackets(TD2, 1.32 * td2_formula)) << TD2 << " against " << 1.32 * td2_formula;
    }
    // The smallest d3: es + H/6 below the basic d3, to three decimals.
    if (kOwnD3Deduction.count(t) != 0) {
      EXPECT_EQ(r.d3_deduction, kOwnD3Deduction.at(t));
    } else {
      EXPECT_NEAR(r.d3_deduction, round3(r.es + kH * P / 6.0), 1e-6);
    }
    // What depends on the pitch alone is the same in every row of that pitch.
    const auto [it, first] = first_of_pitch.emplace(static_cast<float>(P), &r);
    if (!first) {
      EXPECT_EQ(r.es, it->second->es);
      EXPECT_FLOAT_EQ(r.es_Td - r.es, it->second->es_Td - it->second->es);
      if (kOwnTD1.count(t) == 0) {
        EXPECT_EQ(r.TD1, it->second->TD1);
      }
    }
  }
}

// ------------------------------------------------- pipe threads (ISO 228-1)

// Threads per inch and the major diameter in inches (ISO 228-1, BS 2779)
// of each size, in the order of the table.
struct PipeSize {
  const char* size;
  int tpi;
  double major_in;
};
constexpr PipeSize kPipeSizes[] = {
    {"1/8", 28, 0.383},   {"1/4", 19, 0.518},   {"3/8", 19, 0.656},   {"1/2", 14, 0.825},
    {"5/8", 14, 0.902},   {"3/4", 14, 1.041},   {"7/8", 14, 1.189},   {"1", 11, 1.309},
    {"1 1/8", 11, 1.492}, {"1 1/4", 11, 1.650}, {"1 3/8", 11, 1.745}, {"1 1/2", 11, 1.882},
    {"1 3/4", 11, 2.116}, {"2", 11, 2.347},     {"2 1/4", 11, 2.587}, {"2 1/2", 11, 2.960},
    {"2 3/4", 11, 3.210}, {"3", 11, 3.460},     {"3 1/4", 11, 3.700}, {"3 1/2", 11, 3.950},
    {"3 3/4", 11, 4.200}, {"4", 11, 4.450},     {"4 1/2", 11, 4.950}, {"5", 11, 5.450},
    {"5 1/2", 11, 5.950}, {"6", 11, 6.450}};

// P = 25.4 mm / n, h = 0.640327 P; D2 = D - h and D1 = D2 - h with h to
// three decimals; the pitch to three decimals.
TEST(PipeThreads, BasicDimensionsFromThreadsPerInch) {
  ASSERT_EQ(std::size(kPipeSizes), PIPE_TABLE.size());
  for (std::size_t k = 0; k < PIPE_TABLE.size(); ++k) {
    const PipeRow& r = PIPE_TABLE[k];
    const PipeSize& s = kPipeSizes[k];
    SCOPED_TRACE(s.size);
    EXPECT_EQ(r.size, alle::make_text<6>(s.size));
    const double P = 25.4 / s.tpi;
    const double h = round3(0.640327 * P);
    EXPECT_NEAR(r.P, round3(P), 1e-5);
    EXPECT_NEAR(r.D, round3(s.major_in * 25.4), 1e-5);
    EXPECT_NEAR(r.D2, round3(r.D - h), 1e-5);
    EXPECT_NEAR(r.D1, round3(r.D - 2.0 * h), 1e-5);
  }
}

// ISO 228-1 tolerances per group of sizes: TD2 (pitch diameter) and TD1
// (minor diameter of the internal thread) as published; the major diameter
// of the external thread twice TD2 (class B), the minor diameter of the
// external thread 1.25 TD2 to three decimals. The group of a size follows
// its threads per inch (28, 19, 14, 11 up to 2 inch, 11 above).
TEST(PipeThreads, TolerancesByGroup) {
  const double td2[] = {0.107, 0.125, 0.142, 0.180, 0.217};
  const double td1[] = {0.282, 0.445, 0.541, 0.640, 0.640};
  for (int g = 1; g <= 5; ++g) {
    SCOPED_TRACE(named("group ", g));
    const PipeTolerances& t = pipe_tolerances(g);
    EXPECT_FLOAT_EQ(t.TD2, static_cast<float>(td2[g - 1]));
    EXPECT_FLOAT_EQ(t.TD1, static_cast<float>(td1[g - 1]));
    EXPECT_FLOAT_EQ(t.TdM, static_cast<float>(2.0 * td2[g - 1]));
    EXPECT_FLOAT_EQ(t.Td1, static_cast<float>(round3(1.25 * td2[g - 1])));
  }
  for (std::size_t k = 0; k < PIPE_TABLE.size(); ++k) {
    const int tpi = kPipeSizes[k].tpi;
    const int group = tpi == 28 ? 1 : tpi == 19 ? 2 : tpi == 14 ? 3 : PIPE_TABLE[k].D < 60.0f ? 4 : 5;
    EXPECT_EQ(PIPE_TABLE[k].group, group) << kPipeSizes[k].size;
  }
}

// ------------------------------------------------------------ parts, tools

// Clearance holes: ISO 273 medium series, except M5 and M6 (coarse series
// 5.8 and 7.0) and M24 (27, in no series), as the chart has them.
TEST(PartTables, ClearanceHolesAfterIso273) {
  const std::map<int, double> medium = {
      {5, 5.5},   {6, 6.6},   {8, 9.0},   {10, 11.0}, {12, 13.5}, {14, 15.5}, {16, 17.5},
      {18, 20.0}, {20, 22.0}, {22, 24.0}, {24, 26.0}, {27, 30.0}, {30, 33.0}, {33, 36.0},
      {36, 39.0}, {39, 42.0}, {42, 45.0}, {45, 48.0}, {48, 52.0}, {52, 56.0}, {56, 62.0},
      {60, 66.0}, {64, 70.0}, {72, 78.0}};
  const std::map<int, double> own = {{5, 5.8}, {6, 7.0}, {24, 27.0}};
  float previous = 0.0f;
  for (const ChartRow& row : DIAMETER_CHART) {
    const float a = row.parts.hole_allowance;
    if (a == 0.0f) continue;
    SCOPED_TRACE(named("M", row.d));
    ASSERT_EQ(medium.count(row.d), 1u);
    const double hole = row.d + double(a);
    EXPECT_NEAR(hole, own.count(row.d) != 0 ? own.at(row.d) : medium.at(row.d), 1e-6);
    EXPECT_GE(a, previous);  // the allowance never shrinks with the diameter
    previous = a;
  }
}

// Screw-in lengths about 1.25 d (steel and cast iron), rising with d, to
// half millimetres, within 1.75 mm and 5 % of 1.25 d.
TEST(PartTables, ScrewInLengthsFollowTheDiameter) {
  float previous = 0.0f;
  int count = 0;
  for (int d = 1; d <= 1000; ++d) {
    const float l = SCREW_IN_LENGTHS(d);
    if (l == 0.0f) continue;
    ++count;
    SCOPED_TRACE(named("M", d));
    EXPECT_GT(l, previous);
    EXPECT_EQ(std::round(l * 2.0f), l * 2.0f);
    EXPECT_LE(std::abs(l - 1.25 * d), std::min(1.75, std::max(0.75, 0.05 * d)));
    previous = l;
  }
  EXPECT_EQ(count, 22);
}

double corners(float sw) { return 2.0 / std::sqrt(3.0) * sw; }

// Spanners: the ring-spanner head and the socket above the width across
// corners of their hexagon, rising with the width across flats; keys
// (DIN 911) have neither.
TEST(PartTables, ToolsAroundTheCorners) {
  std::map<float, const SpannerRow*> by_width;
  for (int k = 1; k <= kSpannerRowCount; ++k) {
    const SpannerRow& s = table_row(SPANNER_TABLE, k);
    SCOPED_TRACE(named("spanner row ", k));
    EXPECT_GT(s.SW, 0.0f);
    if (s.standard == 911.0f) {
      EXPECT_EQ(s.head_d, 0.0f);
      EXPECT_EQ(s.socket_d, 0.0f);
      continue;
    }
    if (s.head_d > 0.0f) {
      EXPECT_GT(s.head_d, corners(s.SW) * 1.25);
      EXPECT_LT(s.head_d, corners(s.SW) * 1.55);
    }
    if (s.socket_d > 0.0f) {
      EXPECT_GT(s.socket_d, corners(s.SW) * 1.2);
      EXPECT_LT(s.socket_d, corners(s.SW) * 1.4);
      by_width.emplace(s.SW, &s);
    }
  }
  const SpannerRow* previous = nullptr;
  for (const auto& [width, row] : by_width) {
    if (previous != nullptr) {
      EXPECT_GT(row->socket_d, previous->socket_d) << width;
      if (row->head_d > 0.0f && previous->head_d > 0.0f) {
        EXPECT_GT(row->head_d, previous->head_d) << width;
      }
    }
    previous = row;
  }
}

// Bearing diameters between the thread and the width across corners of the
// part's hexagon (nuts and bolts, with the spanner the chart gives them),
// below the width across flats (0.85 to 1 times it); the same sizes of
// ISO 4014 and ISO 4017 have one bearing diameter; the ISO 4032 nut's is the
// bolt's to 0.5 mm.
TEST(PartTables, BearingDiametersBetweenThreadAndCorners) {
  for (const ChartRow& row : DIAMETER_CHART) {
    const PartColumns& p = row.parts;
    SCOPED_TRACE(named("M", row.d));
    auto check = [&](float bearing, int spanner_row) {
      const float sw = table_row(SPANNER_TABLE, spanner_row).SW;
      EXPECT_GT(bearing, row.d);
      EXPECT_LT(bearing, corners(sw));
      EXPECT_GT(bearing, 0.85f * sw);
      EXPECT_LT(bearing, sw);
    };
    if (p.nut4032_row != 0) check(table_row(NUT_4032_TABLE, p.nut4032_row).bearing_d, p.nut_spanner_row);
    if (p.hex4014.pitch != 0.0f) {
      const float b = table_row(HEX_4014_TABLE, p.hex4014.table_row).bearing_d;
      check(b, p.hex4014.tool_row);
      if (p.hex4017.pitch != 0.0f) {
        EXPECT_EQ(table_row(HEX_4017_TABLE, p.hex4017.table_row).bearing_d, b);
      }
      if (p.nut4032_row != 0) {
        EXPECT_NEAR(table_row(NUT_4032_TABLE, p.nut4032_row).bearing_d, b, 0.5f);
      }
    }
    // The DIN 2510 nut: between the thread and its corners; its cap nut
    // bears on the same diameter (M72's cap nut on 105 mm, as the chart has
    // it, against 103.5 mm of the nut).
    if (p.nut2510_spanner_row != 0) {
      const float nut = table_row(NUT_2510_TABLE, p.nut2510_row).bearing_d;
      EXPECT_GT(nut, row.d);
      EXPECT_LT(nut, corners(table_row(SPANNER_TABLE, p.nut2510_spanner_row).SW));
      if (p.capnut2510_spanner_row != 0) {
        EXPECT_EQ(table_row(CAPNUT_2510_TABLE, p.nut2510_row).bearing_d, row.d == 72 ? 105.0f : nut);
      }
    }
  }
}

// Widths across flats of the hexagon nuts and bolts: ISO 4032 and ISO
// 4014/4017, except M14 and M22 (22 and 32 mm, the older DIN series).
TEST(PartTables, WidthsAcrossFlatsAfterIso4032) {
  const std::map<int, float> iso = {
      {5, 8},   {6, 10},  {8, 13},  {10, 16}, {12, 18}, {14, 21}, {16, 24}, {18, 27},
      {20, 30}, {22, 34}, {24, 36}, {27, 41}, {30, 46}, {33, 50}, {36, 55}, {39, 60},
      {42, 65}, {45, 70}, {48, 75}, {52, 80}, {56, 85}, {60, 90}, {64, 95}};
  const std::map<int, float> own = {{14, 22}, {22, 32}};
  for (const ChartRow& row : DIAMETER_CHART) {
    const PartColumns& p = row.parts;
    if (p.hole_allowance == 0.0f) continue;
    SCOPED_TRACE(named("M", row.d));
    float want = iso.count(row.d) != 0 ? iso.at(row.d) : 0.0f;  // 0: no hexagon part
    if (own.count(row.d) != 0) want = own.at(row.d);
    for (int spanner_row : {static_cast<int>(p.nut_spanner_row), static_cast<int>(p.hex4014.tool_row),
                            static_cast<int>(p.hex4017.tool_row)}) {
      if (spanner_row != 0) {
        EXPECT_EQ(table_row(SPANNER_TABLE, spanner_row).SW, want);
      }
    }
  }
}

// Socket head cap screws: the head diameter of ISO 4762 (1.5 d from M12 on;
// DIN 912 for M18, M22, M27 and M33, 40 and 50 mm for the last two) and the
// hexagon key of ISO 4762.
TEST(PartTables, CapScrewsAfterIso4762) {
  const std::map<int, float> head_below_12 = {{5, 8.5f}, {6, 10}, {8, 13}, {10, 16}};
  const std::map<int, float> din912 = {{27, 40}, {33, 50}};
  const std::map<int, float> key = {{5, 4},   {6, 5},   {8, 6},   {10, 8},  {12, 10},
                                    {14, 12}, {16, 14}, {18, 14}, {20, 17}, {22, 17},
                                    {24, 19}, {27, 19}, {30, 22}, {33, 24}, {36, 27},
                                    {42, 32}, {48, 36}, {56, 41}, {64, 46}};
  int count = 0;
  for (const ChartRow& row : DIAMETER_CHART) {
    const PartRef& cap = row.parts.cap4762;
    if (cap.pitch == 0.0f) continue;
    ++count;
    SCOPED_TRACE(named("M", row.d));
    const CapScrewRow& r = table_row(CAP_4762_TABLE, cap.table_row);
    const float want = row.d < 12  ? head_below_12.at(row.d)
                       : din912.count(row.d) != 0 ? din912.at(row.d)
                                                 : 1.5f * static_cast<float>(row.d);
    EXPECT_EQ(r.head_d, want);
    const bool din = row.d == 18 || row.d == 22 || row.d == 27 || row.d == 33;
    EXPECT_EQ(r.standard, din ? 912.0f : 4762.0f);
    ASSERT_EQ(key.count(row.d), 1u);
    EXPECT_EQ(table_row(SPANNER_TABLE, cap.tool_row).SW, key.at(row.d));
  }
  EXPECT_EQ(count, static_cast<int>(key.size()));
}

// Set screws with flat and with dog point: the smallest point diameter,
// dp max of ISO 4026 less its tolerance h14 of ISO 286 (0.30 mm up to 6 mm,
// 0.36 mm to 10 mm, 0.43 mm to 18 mm), and the hexagon key of ISO 4026.
TEST(PartTables, SetScrewsAfterIso4026) {
  const std::map<int, double> dp_max = {{5, 3.5},  {6, 4.0},  {8, 5.5},  {10, 7.0},
                                        {12, 8.5}, {14, 10.0}, {16, 12.0}, {18, 13.0},
                                        {20, 15.0}, {22, 17.0}, {24, 18.0}};
  const std::map<int, float> key = {{5, 2.5f}, {6, 3},   {8, 4},   {10, 5},  {12, 6}, {14, 6},
                                    {16, 8},   {18, 10}, {20, 10}, {22, 12}, {24, 12}};
  auto h14 = [](double d) { return d <= 6.0 ? 0.30 : d <= 10.0 ? 0.36 : 0.43; };
  int count = 0;
  for (const ChartRow& row : DIAMETER_CHART) {
    const PartColumns& p = row.parts;
    if (p.set4026.pitch == 0.0f) continue;
    ++count;
    SCOPED_TRACE(named("M", row.d));
    ASSERT_EQ(dp_max.count(row.d), 1u);
    const double dp_min = dp_max.at(row.d) - h14(dp_max.at(row.d));
    EXPECT_NEAR(table_row(SET_4026_TABLE, p.set4026.table_row).bearing_d, dp_min, 1e-5);
    EXPECT_NEAR(table_row(SET_4028_TABLE, p.set4028.table_row).bearing_d, dp_min, 1e-5);
    EXPECT_EQ(table_row(SPANNER_TABLE, p.set4026.tool_row).SW, key.at(row.d));
    EXPECT_EQ(table_row(SPANNER_TABLE, p.set4028.tool_row).SW, key.at(row.d));
  }
  EXPECT_EQ(count, static_cast<int>(dp_max.size()));
}

// The thread of the reduced-shank bolts (DIN 2510), each row against the
// chart's tolerance row of its diameter and pitch: the limits of d and d2
// lie Td and Td2 apart (grade 6 of ISO 965-1), d2 max and d3 max the basic
// offsets 3/4 H and 17/12 H below d max (to three decimals), and the reduced
// shank below d3 min.
TEST(PartTables, ReducedShankThreadsAfterIso965) {
  int count = 0;
  for (const ChartRow& row : DIAMETER_CHART) {
    const PartColumns& p = row.parts;
    if (p.waisted_pitch == 0.0f) continue;
    ++count;
    SCOPED_TRACE(named("M", row.d));
    const WaistedBoltRow& b = table_row(BOLT_2510_TABLE, p.bolt2510_row);
    const PitchCell* cell = row.cell_for(p.waisted_pitch);
    ASSERT_NE(cell, nullptr);
    const TolRow& t = tol_row(cell->tol_row);
    const double P = p.waisted_pitch;
    EXPECT_NEAR(double(b.d_max) - double(b.d_min), double(t.es_Td) - double(t.es), 2e-5);
    EXPECT_NEAR(double(b.d2_max) - double(b.d2_min), double(t.es_Td2) - double(t.es), 2e-5);
    EXPECT_NEAR(b.d2_max, round3(b.d_max - kExactD2 * P), 2e-5);
    EXPECT_NEAR(b.d3_max, round3(b.d_max - kExactD3 * P), 2e-5);
    EXPECT_LT(b.d3_min, b.d3_max);
    EXPECT_LT(b.shank_d, b.d3_min);
    EXPECT_LT(b.d_max, row.d);
  }
  EXPECT_EQ(count, 17);
}

// ------------------------------------------------------------- fit limits

std::int32_t check(float d_bolt_circle, std::int32_t n, float w_corners, float d_inner,
                   float d_tool_c, std::int32_t check_bits) {
  std::int32_t bits = 0;
  const float spare = 0.0f;
  const float tool = 1.0f;
  SCHRAUBE_KONSTRUKTION_KONTROLLE(d_bolt_circle, spare, n, w_corners, spare, tool, tool, d_inner,
                                  d_tool_c, check_bits, bits);
  return bits;
}

// Each fit test is strict: exactly at its limit the part does not fit, one
// ulp inside it fits, one ulp outside it does not.
TEST(FitLimits, ExactlyAtTheLimitAndOneUlpEitherSide) {
  const float d = 200.0f;
  // Radial room: half the width across corners below half the bolt circle
  // minus half the inner diameter (here 0).
  const std::int32_t inner = 1 << kBitPartInner;
  EXPECT_EQ(check(d, 4, d, 0.0f, 1.0f, kCheckInner) & inner, inner);
  EXPECT_EQ(check(d, 4, std::nextafter(d, 0.0f), 0.0f, 1.0f, kCheckInner) & inner, 0);
  EXPECT_EQ(check(d, 4, std::nextafter(d, 1e9f), 0.0f, 1.0f, kCheckInner) & inner, inner);
  // Chord between neighbours: two halves below the chord.
  const float c = chord(d, 6.0f);
  const std::int32_t further = 1 << kBitToolCChord;
  EXPECT_EQ(check(d, 6, 1.0f, 0.0f, c, kCheckFurther) & further, further);
  EXPECT_EQ(check(d, 6, 1.0f, 0.0f, std::nextafter(c, 0.0f), kCheckFurther) & further, 0);
  EXPECT_EQ(check(d, 6, 1.0f, 0.0f, std::nextafter(c, 1e9f), kCheckFurther) & further, further);
}

}  // namespace
}  // namespace threadkit
