// Thread tables: pitch columns, series offsets, the diameter chart, the
// tolerances, the hole allowances, the screw-in lengths and the pipe threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "thread_tables.hpp"

namespace threadkit {
namespace {

// A fixed-point field of a text row as the library's data were first kept
// ("009.728"): the float it reads as.
float fixed_point(const char* text) { return std::strtof(text, nullptr); }

// Collects the pitches in the order the row stores its cells, so the comparisons below also check
// that order. A cell with pitch zero counts as blank and is skipped. An unknown diameter gives an
// empty list, just as a row of blank cells would.
std::vector<float> pitches_of(int d) {
  std::vector<float> out;
  const ChartRow* row = chart_row(d);
  if (row == nullptr) return out;
  for (const PitchCell& c : row->cells) {
    if (c.pitch > 0.0f) out.push_back(c.pitch);
  }
  return out;
}

TEST(PitchColumns, PitchesStandInTheOddColumnsAndColumn28) {
  const std::vector<std::pair<int, float>> listed = {
      {1, 8.0f},   {3, 6.0f},    {5, 5.5f},   {7, 5.0f},    {9, 4.5f},    {11, 4.0f},  {13, 3.5f},
      {15, 3.0f},  {17, 2.5f},   {19, 2.0f},  {21, 1.75f},  {23, 1.5f},   {25, 1.25f}, {27, 1.0f},
      {28, 0.8f},  {29, 0.75f},  {31, 0.5f},  {33, 0.35f},  {35, 0.25f},  {37, 0.2f}};
  std::set<int> columns;
  for (const auto& [j, p] : listed) {
    EXPECT_EQ(pitch_of_column(j), p) << "column " << j;
    EXPECT_TRUE(is_known_pitch(p));
    columns.insert(j);
  }
  // The set built above makes this the complement check: the even columns other than 28 have to
  // read as zero, so a pitch slipped into a neighbouring column is caught.
  for (int j = 1; j <= kPitchColumnCount; ++j) {
    if (columns.count(j) == 0) {
      EXPECT_EQ(pitch_of_column(j), 0.0f) << "column " << j;
    }
  }
  EXPECT_EQ(pitch_of_column(0), 0.0f);
  EXPECT_EQ(pitch_of_column(38), 0.0f);
  EXPECT_FALSE(is_known_pitch(0.7f));
  // Zero is what a blank column returns, so a search that merely compares against the columns
  // would wrongly accept it as a pitch.
  EXPECT_FALSE(is_known_pitch(0.0f));
  EXPECT_FALSE(is_known_pitch(-1.0f));
}

TEST(SeriesConstants, CoarseAndSeries3FollowThePitch) {
  const SeriesOffsets coarse = SERIES_CONSTANTS(1, 2.0f);
  // Exact equality holds only while the library multiplies the same float factors in float. For
  // pitch 2 the offsets come to about 1.299, 2.454 and 2.165.
  EXPECT_EQ(coarse.d_minus_d2, 0.64953f * 2.0f);
  EXPECT_EQ(coarse.d_minus_d3, 1.22687f * 2.0f);
  EXPECT_EQ(coarse.d_minus_D1, 1.08254f * 2.0f);
  const SeriesOffsets s3 = SERIES_CONSTANTS(3, 1.25f);
  EXPECT_EQ(s3.d_minus_d2, 0.64953f * 1.25f);
  EXPECT_EQ(s3.d_minus_d3, 1.22687f * 1.25f);
  // For series 3 this offset is a rounded value and not the coarse product: 1.08254 x 1.25 would
  // be 1.353175, and for pitch 1 it would be 1.08254 instead of 1.082.
  EXPECT_EQ(s3.d_minus_D1, 1.354f);
  EXPECT_EQ(SERIES_CONSTANTS(3, 1.0f).d_minus_D1, 1.082f);
}

TEST(SeriesConstants, FineSeriesAreFixed) {
  struct Row {
    int series;
    float d2, d3, D1;
  };
  // Each row is the coarse formula worked out for one pitch and rounded to three decimals: series
  // 2 fits 0.75 (0.64953 x 0.75 = 0.48715, kept as 0.487), and series 4 to 9 fit 1.5, 2, 3, 4, 6
  // and 8.
  const Row rows[] = {{2, 0.487f, 0.92f, 0.812f},  {4, 0.974f, 1.84f, 1.624f},
                      {5, 1.299f, 2.454f, 2.165f}, {6, 1.949f, 3.681f, 3.248f},
                      {7, 2.598f, 4.907f, 4.33f},  {8, 3.897f, 7.361f, 6.495f},
                      {9, 5.196f, 9.815f, 8.66f}};
  for (const Row& r : rows) {
    // Two pitches far apart show that the argument has no effect here; series 2 gives 0.487 even
    // when asked with pitch 6.
    for (float pitch : {0.75f, 6.0f}) {
      const SeriesOffsets o = SERIES_CONSTANTS(r.series, pitch);
      EXPECT_EQ(o.d_minus_d2, r.d2) << r.series;
      EXPECT_EQ(o.d_minus_d3, r.d3) << r.series;
      EXPECT_EQ(o.d_minus_D1, r.D1) << r.series;
    }
  }
  // Numbers on either side of the valid series range give zero offsets, so a caller sees no thread
  // depth rather than an error.
  EXPECT_EQ(SERIES_CONSTANTS(0, 1.0f).d_minus_d2, 0.0f);
  EXPECT_EQ(SERIES_CONSTANTS(10, 1.0f).d_minus_d2, 0.0f);
}

TEST(DiameterChart, FilledAndBlankRows) {
  EXPECT_EQ(DIAMETER_CHART.size(), 138u);
  int filled = 0;
  // Sweeps past both ends of the chart. Together with the size check, the count shows that each
  // row can be reached by a diameter; a duplicated diameter would leave the count short of 138.
  for (int d = -1; d <= 1001; ++d) filled += chart_row(d) != nullptr ? 1 : 0;
  EXPECT_EQ(filled, 138);
  for (int d : {0, 1, 4, 13, 19, 21, 23, 29, 31, 34, 35, 37, 41, 999, 1001, -5}) {
    EXPECT_EQ(chart_row(d), nullptr) << d;
  }
  for (int d : {5, 6, 7, 12, 68, 72, 138, 500, 520, 1000}) {
    ASSERT_NE(chart_row(d), nullptr) << d;
    EXPECT_EQ(chart_row(d)->d, d);
  }
}

TEST(DiameterChart, PitchCellsOfSelectedRows) {
  using V = std::vector<float>;
  // Cells run from the largest pitch to the smallest, as the row for 12 shows.
  EXPECT_EQ(pitches_of(5), (V{0.8f}));
  EXPECT_EQ(pitches_of(12), (V{1.75f, 1.5f, 1.25f, 1.0f}));
  EXPECT_EQ(pitches_of(26), (V{1.5f}));
  EXPECT_EQ(pitches_of(38), (V{1.5f}));
  EXPECT_EQ(pitches_of(78), (V{2.0f}));
  EXPECT_EQ(pitches_of(82), (V{2.0f}));
  EXPECT_EQ(pitches_of(300), (V{6.0f, 4.0f}));
  EXPECT_EQ(pitches_of(1000), (V{8.0f}));

  const ChartRow& m10 = *chart_row(10);
  const PitchCell* fine = m10.cell_for(1.25f);
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->series, 3);
  EXPECT_EQ(fine->tol_row, 3);
  // A pitch can be known to the column table, as 1.0 is, and still be absent for a given diameter;
  // the lookup then yields null.
  EXPECT_EQ(m10.cell_for(1.0f), nullptr);

  const PitchCell* m5 = chart_row(5)->coarse_cell();
  ASSERT_NE(m5, nullptr);
  EXPECT_EQ(m5->pitch, 0.8f);
  EXPECT_EQ(m5->tol_row, 33);
  // The cells of neighbouring pitch columns are separate: M5 has no 0.75,
  // M6 no 0.8.
  EXPECT_EQ(chart_row(5)->cell_for(0.75f), nullptr);
  EXPECT_EQ(chart_row(6)->cell_for(0.8f), nullptr);
  EXPECT_EQ(chart_row(6)->cell_for(0.75f)->tol_row, 1);

  // The pitch of 8 belongs to series 9 here, whose fixed offset 5.196 is 0.64953 x 8 rounded. The
  // next test confirms that this row has no coarse cell.
  const PitchCell* m1000 = chart_row(1000)->cell_for(8.0f);
  EXPECT_EQ(m1000->series, 9);
  EXPECT_EQ(m1000->tol_row, 36);
}

TEST(DiameterChart, RowsWithoutCoarsePitch) {
  // Null from coarse_cell means that the row exists but none of its cells is coarse, which differs
  // from a diameter missing from the chart.
  for (int d : {15, 17, 25, 26, 28, 32, 38, 40, 50, 55, 58, 62, 65, 75, 78, 82, 70, 72, 95, 1000}) {
    EXPECT_EQ(chart_row(d)->coarse_cell(), nullptr) << d;
  }
  for (int d : {5, 6, 16, 24, 36, 56, 64, 68}) {
    EXPECT_NE(chart_row(d)->coarse_cell(), nullptr) << d;
  }
  EXPECT_EQ(chart_row(68)->coarse_cell()->pitch, 6.0f);
}

TEST(DiameterChart, PartColumnsOfSelectedRows) {
  // Being in the chart does not imply having parts: 68 has a coarse pitch of 6, yet its part
  // columns read zero, the mark for "none".
  const PartColumns& m68 = chart_row(68)->parts;
  EXPECT_EQ(m68.hole_allowance, 0.0f);
  EXPECT_EQ(m68.stud_pitch, 0.0f);
  EXPECT_EQ(m68.nut4032_row, 0);

  // Part columns are filled independently. 60 has a stud pitch but no waisted one, and 72 is the
  // other way round, so one column cannot stand in for another.
  const PartColumns& m60 = chart_row(60)->parts;
  EXPECT_EQ(m60.stud_pitch, 5.5f);
  EXPECT_EQ(m60.hex4014.pitch, 5.5f);
  EXPECT_EQ(m60.waisted_pitch, 0.0f);
  EXPECT_EQ(m60.hex4017.pitch, 0.0f);

  const PartColumns& m72 = chart_row(72)->parts;
  EXPECT_EQ(m72.stud_pitch, 0.0f);
  EXPECT_EQ(m72.waisted_pitch, 6.0f);
  EXPECT_EQ(m72.nut2510_spanner_row, 24);
  EXPECT_EQ(m72.capnut2510_spanner_row, 19);

  const PartColumns& m16 = chart_row(16)->parts;
  EXPECT_EQ(m16.hole_allowance, 1.5f);
  EXPECT_EQ(m16.stud_pitch, 2.0f);
  // The row numbers are indexes into different tables and differ even for similar parts: 6 for one
  // nut's spanner, 7 for the other's.
  EXPECT_EQ(m16.nut_spanner_row, 6);
  EXPECT_EQ(m16.nut2510_spanner_row, 7);
  EXPECT_EQ(m16.nut4032_row, 6);
  EXPECT_EQ(m16.nut2510_row, 2);
  EXPECT_EQ(m16.bolt2510_row, 2);
  EXPECT_EQ(m16.capnut2510_spanner_row, 4);
  EXPECT_EQ(m16.cap4762.tool_row, 30);
  EXPECT_EQ(m16.cap4762.table_row, 6);
  EXPECT_EQ(m16.set4026.tool_row, 27);

  const PartColumns& m5 = chart_row(5)->parts;
  EXPECT_EQ(m5.hole_allowance, 0.8f);
  EXPECT_EQ(m5.hex4017.table_row, 20);
  EXPECT_EQ(m5.cap4762.tool_row, 43);
  EXPECT_EQ(m5.set4028.tool_row, 44);

  // Only the listed diameters carry parts.
  std::vector<int> with_parts;
  for (const ChartRow& row : DIAMETER_CHART) {
    // A nonzero hole allowance serves as the marker for a diameter with parts. The list is
    // compared in chart order, so these rows must also stay in ascending order.
    if (row.parts.hole_allowance != 0.0f) with_parts.push_back(row.d);
  }
  EXPECT_EQ(with_parts, (std::vector<int>{5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33,
                                          36, 39, 42, 45, 48, 52, 56, 60, 64, 72}));
}

TEST(TolTable, RowsAsGiven) {
  const TolRow& m6 = tol_row(2);
  EXPECT_EQ(m6.TD2, 0.150f);
  EXPECT_EQ(m6.TD1, 0.236f);
  EXPECT_EQ(m6.es, 0.026f);
  // es_Td2 and es_Td are sums that already include es: 0.138 is 0.026 + 0.112, and 0.206 is 0.026
  // + 0.180. Adding es again would count it twice.
  EXPECT_EQ(m6.es_Td2, 0.138f);
  EXPECT_EQ(m6.es_Td, 0.206f);
  EXPECT_EQ(m6.d3_deduction, 0.170f);
  EXPECT_EQ(tol_row(34).d3_deduction, 0.646f);
  EXPECT_EQ(tol_row(35).d3_deduction, 0.783f);
  EXPECT_EQ(tol_row(36).TD2, 0.530f);
  // Rows 24 and 25 hold equal values but keep separate numbers. Merging them would shift the later
  // rows that chart cells point to, such as 33 for 5 and 36 for 1000.
  const TolRow& a = tol_row(24);
  const TolRow& b = tol_row(25);
  EXPECT_EQ(a.TD2, b.TD2);
  EXPECT_EQ(a.TD1, b.TD1);
  EXPECT_EQ(a.es, b.es);
  EXPECT_EQ(a.es_Td2, b.es_Td2);
  EXPECT_EQ(a.es_Td, b.es_Td);
  EXPECT_EQ(a.d3_deduction, b.d3_deduction);
  // Row numbers start at 1 and end at 36; anything outside yields a row of zeros, so the returned
  // reference can still be read.
  for (int t : {0, 37, -1}) {
    EXPECT_EQ(tol_row(t).TD2, 0.0f);
    EXPECT_EQ(tol_row(t).d3_deduction, 0.0f);
  }
}

// Every row is a set of tolerances: positive, es below es + Td2 below es + Td.
TEST(TolTable, EveryRowIsOrdered) {
  for (int t = 1; t <= kTolRowCount; ++t) {
    const TolRow& r = tol_row(t);
    SCOPED_TRACE(t);
    EXPECT_GT(r.TD2, 0.0f);
    EXPECT_GT(r.TD1, r.TD2);
    EXPECT_GT(r.es, 0.0f);
    EXPECT_LT(r.es, r.es_Td2);
    EXPECT_LT(r.es_Td2, r.es_Td);
    EXPECT_GT(r.d3_deduction, r.es);
  }
}

TEST(HoleAllowancesAndScrewInLengths, AsGiven) {
  EXPECT_EQ(HOLE_ALLOWANCES, (std::array<float, 9>{0.8f, 1, 1.5f, 2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(SCREW_IN_LENGTHS(4), 5.0f);
  // The lengths are listed values, not a formula: 4, 16 and 52 give 1.25 times the diameter, but 5
  // gives 6.5 where that factor would give 6.25.
  EXPECT_EQ(SCREW_IN_LENGTHS(5), 6.5f);
  EXPECT_EQ(SCREW_IN_LENGTHS(16), 20.0f);
  EXPECT_EQ(SCREW_IN_LENGTHS(52), 65.0f);
  // Zero means that no length is listed, even for diameters the chart does hold, such as 56 and
  // 1000.
  for (int d : {0, 1, 9, 13, 56, 1000, 1001, -3}) EXPECT_EQ(SCREW_IN_LENGTHS(d), 0.0f) << d;
}

TEST(PipeTable, SizesMatchExactly) {
  const PipeRow* half = find_pipe_row(alle::make_text<6>("1/2"));
  ASSERT_NE(half, nullptr);
  // Compares addresses, so the lookup must return a pointer into the table itself and the row
  // order is fixed too.
  EXPECT_EQ(half, &PIPE_TABLE[3]);
  EXPECT_EQ(half->D, 20.955f);
  EXPECT_EQ(half->P, 1.814f);
  EXPECT_EQ(half->group, 3);
  EXPECT_EQ(find_pipe_row(alle::make_text<6>("1 1/4")), &PIPE_TABLE[9]);
  EXPECT_EQ(find_pipe_row(alle::make_text<6>("6")), &PIPE_TABLE[25]);
  // Near misses that trimming, prefix matching or ignoring control characters would let through.
  // "1 1/4" has five characters, so the added \x01 fills the sixth and last place.
  for (const char* miss : {" 1/2", "1/2x", "7/16", "", "1 1/4\x01", "6\"", "1-1/4"}) {
    EXPECT_EQ(find_pipe_row(alle::make_text<6>(miss)), nullptr) << miss;
  }
  const PipeTolerances& g5 = pipe_tolerances(5);
  EXPECT_EQ(g5.TdM, 0.434f);
  EXPECT_EQ(g5.TD2, 0.217f);
  EXPECT_EQ(g5.Td1, 0.271f);
  EXPECT_EQ(g5.TD1, 0.64f);
  EXPECT_EQ(pipe_tolerances(6).TdM, 0.0f);
}

// The first pipe row as it stood in its text form reads as the same floats.
TEST(PipeTable, FixedPointTextReadsAsTheSameFloats) {
  const PipeRow& r = PIPE_TABLE[0];
  // Leading zeros do not affect the value, and strtof rounds the decimal text to the nearest float
  // just as the literal is rounded, so exact equality is right here.
  EXPECT_EQ(r.D, fixed_point("009.728"));
  EXPECT_EQ(r.D2, fixed_point("009.147"));
  EXPECT_EQ(r.D1, fixed_point("008.566"));
  EXPECT_EQ(r.P, fixed_point("000.907"));
}

// Basic dimensions of every size: D > D2 > D1, D - D1 close to 1.28 P
// (the Whitworth profile's 2 x 0.640327 P), groups rising with the size.
TEST(PipeTable, EveryRowIsAWhitworthProfile) {
  int group = 1;
  float previous = 0.0f;
  for (const PipeRow& r : PIPE_TABLE) {
    SCOPED_TRACE(std::string(r.size.begin(), r.size.end()));
    EXPECT_GT(r.D, previous);
    previous = r.D;
    EXPECT_GT(r.D, r.D2);
    EXPECT_GT(r.D2, r.D1);
    // The margin covers rounding to three decimals: up to 0.0005 each in D and D1 and 0.00064 from
    // P, about 0.0016 in all. The first row gives 1.162 against 1.16155.
    EXPECT_NEAR(r.D - r.D1, 1.280654f * r.P, 0.002f);
    // Neighbouring sizes may share a group, so equality is allowed here, while D has to grow
    // strictly from row to row.
    EXPECT_GE(r.group, group);
    group = r.group;
  }
}

}  // namespace
}  // namespace threadkit
