// Part and tool tables: selected rows as given, blank rows, standards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "part_tables.hpp"

namespace threadkit {
namespace {

// strtof reads leading zeros as decimal, so "010.0" is 10 and "0838.0" is 838. The result is a
// float like the table entries, which allows an exact comparison.
float fixed_point(const char* text) { return std::strtof(text, nullptr); }

TEST(SpannerTable, RowsAsGiven) {
  // Row numbers passed to table_row start at 1; row 0 lies outside the table and reads blank.
  const SpannerRow& first = table_row(SPANNER_TABLE, 1);
  // The first row's text form was "010.0-017.0-015.3-0838.0".
  EXPECT_EQ(first.SW, fixed_point("010.0"));
  EXPECT_EQ(first.head_d, fixed_point("017.0"));
  EXPECT_EQ(first.socket_d, fixed_point("015.3"));
  EXPECT_EQ(first.standard, fixed_point("0838.0"));
  EXPECT_EQ(table_row(SPANNER_TABLE, 6).SW, 24.0f);
  EXPECT_EQ(table_row(SPANNER_TABLE, 6).socket_d, 35.3f);
  EXPECT_EQ(table_row(SPANNER_TABLE, 14).standard, 3111.0f);
  EXPECT_EQ(table_row(SPANNER_TABLE, 42).head_d, 14.0f);
  EXPECT_EQ(table_row(SPANNER_TABLE, 44).SW, 2.5f);
  EXPECT_EQ(table_row(SPANNER_TABLE, 45).socket_d, 25.3f);
  // These two rows hold a socket but neither a spanner head nor a standard. A zero in one column
  // therefore does not mean that the whole row is blank.
  for (int row : {23, 24}) {
    EXPECT_EQ(table_row(SPANNER_TABLE, row).head_d, 0.0f) << row;
    EXPECT_EQ(table_row(SPANNER_TABLE, row).standard, 0.0f) << row;
    EXPECT_GT(table_row(SPANNER_TABLE, row).socket_d, 0.0f) << row;
  }
}

TEST(SpannerTable, KeyRowsHaveNoSpannerOrSocket) {
  for (int row = 25; row <= 44; ++row) {
    // Row 42 lies among the key rows but has a head diameter of 14, checked above, so the zero
    // checks would fail on it.
    if (row == 42) continue;
    const SpannerRow& key = table_row(SPANNER_TABLE, row);
    EXPECT_EQ(key.head_d, 0.0f) << row;
    EXPECT_EQ(key.socket_d, 0.0f) << row;
    // Rows 38 and 39 are keys without a standard number, stored as 0; the remaining rows of this
    // range carry 911.
    EXPECT_EQ(key.standard, row == 38 || row == 39 ? 0.0f : 911.0f) << row;
  }
}

TEST(BearingTables, RowsAsGiven) {
  // "008.900-011.050-4032.00"
  EXPECT_EQ(table_row(NUT_4032_TABLE, 1).bearing_d, fixed_point("008.900"));
  EXPECT_EQ(table_row(NUT_4032_TABLE, 1).standard, fixed_point("4032.00"));
  EXPECT_EQ(table_row(NUT_4032_TABLE, 6).bearing_d, 22.5f);
  EXPECT_EQ(table_row(NUT_4032_TABLE, 24).bearing_d, 6.9f);
  // The same row number gives 6.9 in the nut table and 6.88 here, so neither table can stand in
  // for the other.
  EXPECT_EQ(table_row(HEX_4014_TABLE, 24).bearing_d, 6.88f);
  // The value found in row 24 of HEX_4014_TABLE sits in row 20 here: a row number is valid only
  // together with its own table.
  EXPECT_EQ(table_row(HEX_4017_TABLE, 20).bearing_d, 6.88f);
  EXPECT_EQ(table_row(HEX_4014_TABLE, 22).bearing_d, 88.16f);
  for (const auto* table : {&NUT_4032_TABLE, &HEX_4014_TABLE}) {
    EXPECT_EQ(table_row(*table, 23).bearing_d, 0.0f);
    EXPECT_EQ(table_row(*table, 23).standard, 0.0f);
  }
  // A plain pointer with a count lets one loop run over tables whose array lengths, and so whose
  // types, may differ.
  struct Standard {
    const BearingRow* rows;
    int count;
    float standard;
  };
  for (const Standard& s : {Standard{NUT_4032_TABLE.data(), kNut4032RowCount, 4032.0f},
                            Standard{HEX_4014_TABLE.data(), kHex4014RowCount, 4014.0f},
                            Standard{HEX_4017_TABLE.data(), kHex4017RowCount, 4017.0f}}) {
    for (int i = 0; i < s.count; ++i) {
      // Blank rows have the standard 0, as row 23 shows, and would fail the comparison. Indexing
      // here is direct and starts at 0, hence i + 1 in the failure text.
      if (s.rows[i].bearing_d != 0.0f) {
        EXPECT_EQ(s.rows[i].standard, s.standard) << i + 1;
      }
    }
  }
}

TEST(CapScrewTable, CounterboresAndStandards) {
  const CapScrewRow& m16 = table_row(CAP_4762_TABLE, 6);
  EXPECT_EQ(m16.head_d, 24.0f);
  EXPECT_EQ(m16.counterbore_1, 26.0f);
  EXPECT_EQ(m16.counterbore_2, 28.0f);
  const CapScrewRow& m36 = table_row(CAP_4762_TABLE, 10);
  // A counterbore of 0 means that the table has none for this size, although the row itself is
  // filled.
  EXPECT_EQ(m36.counterbore_1, 0.0f);
  EXPECT_EQ(m36.counterbore_2, 0.0f);
  EXPECT_EQ(table_row(CAP_4762_TABLE, 19).head_d, 8.5f);
  EXPECT_EQ(table_row(CAP_4762_TABLE, 19).counterbore_1, 10.0f);
  for (int row = 1; row <= kCap4762RowCount; ++row) {
    // Rows 7, 9, 11 and 13 keep the number 912 instead of 4762, so the standard has to be read per
    // row and cannot be a constant of the table.
    const bool din912 = row == 7 || row == 9 || row == 11 || row == 13;
    EXPECT_EQ(table_row(CAP_4762_TABLE, row).standard, din912 ? 912.0f : 4762.0f) << row;
  }
}

TEST(SetScrewTables, SameDiametersOwnStandards) {
  for (int row = 1; row <= kSet4026RowCount; ++row) {
    // The same three rows differ in both tables, 913 in one and 915 in the other, while the
    // bearing diameters stay equal row by row.
    const bool din = row == 5 || row == 7 || row == 9;
    EXPECT_EQ(table_row(SET_4026_TABLE, row).bearing_d, table_row(SET_4028_TABLE, row).bearing_d);
    EXPECT_EQ(table_row(SET_4026_TABLE, row).standard, din ? 913.0f : 4026.0f) << row;
    EXPECT_EQ(table_row(SET_4028_TABLE, row).standard, din ? 915.0f : 4028.0f) << row;
  }
  EXPECT_EQ(table_row(SET_4026_TABLE, 3).bearing_d, 6.64f);
  EXPECT_EQ(table_row(SET_4026_TABLE, 11).bearing_d, 3.2f);
}

TEST(ReducedShankTables, NutsCapNutsAndBolts) {
  EXPECT_EQ(table_row(NUT_2510_TABLE, 16).bearing_d, 103.5f);
  EXPECT_EQ(table_row(CAPNUT_2510_TABLE, 16).bearing_d, 105.0f);
  EXPECT_EQ(table_row(NUT_2510_TABLE, 17).bearing_d, 16.0f);
  // Row 18 has a bearing diameter but the standard 0, so a missing standard does not mark a
  // missing nut.
  EXPECT_EQ(table_row(NUT_2510_TABLE, 18).bearing_d, 27.0f);
  EXPECT_EQ(table_row(NUT_2510_TABLE, 18).standard, 0.0f);
  for (int row : {17, 18}) {
    EXPECT_EQ(table_row(CAPNUT_2510_TABLE, row).bearing_d, 0.0f);
    EXPECT_EQ(table_row(CAPNUT_2510_TABLE, row).standard, 0.0f);
  }
  const WaistedBoltRow& m18 = table_row(BOLT_2510_TABLE, 18);
  EXPECT_EQ(m18.d_max, 17.958f);
  EXPECT_EQ(m18.d3_min, 14.625f);
  EXPECT_EQ(m18.shank_d, 13.4f);
  EXPECT_EQ(m18.c9, 26.0f);
  // Row 17 is blank for bolts although the nut table has 16.0 there. Tables that share row numbers
  // need not be filled in the same rows.
  EXPECT_EQ(table_row(BOLT_2510_TABLE, 17).d_max, 0.0f);
  EXPECT_EQ(table_row(BOLT_2510_TABLE, 14).c8, 0.0f);
}

// Each filled bolt row is a thread whose limits are ordered and whose shank
// lies below its minor diameter.
TEST(ReducedShankTables, EveryBoltRowIsOrdered) {
  for (int row = 1; row <= kBolt2510RowCount; ++row) {
    // The blank row holds zeros, and the strict comparisons below would fail on 0 < 0.
    if (row == 17) continue;
    const WaistedBoltRow& b = table_row(BOLT_2510_TABLE, row);
    SCOPED_TRACE(row);
    EXPECT_LT(b.d_min, b.d_max);
    EXPECT_LT(b.d2_min, b.d2_max);
    EXPECT_LT(b.d3_min, b.d3_max);
    // With the checks around it this closes one chain: shank < d3 min < d3 max < d2 min < d2 max <
    // d min < d max. Row 18 runs from 13.4 over 14.625 up to 17.958.
    EXPECT_LT(b.d2_max, b.d_min);
    EXPECT_LT(b.d3_max, b.d2_min);
    EXPECT_LT(b.shank_d, b.d3_min);
    EXPECT_GT(b.c9, b.c8);
  }
}

// Covers row 0, a row past the end and a negative row. Reading blank instead of out of bounds lets
// a caller pass a row number of 0 for a part that does not exist.
TEST(TableRow, OutsideATableReadsBlank) {
  EXPECT_EQ(table_row(SPANNER_TABLE, 0).SW, 0.0f);
  EXPECT_EQ(table_row(SPANNER_TABLE, 46).SW, 0.0f);
  EXPECT_EQ(table_row(BOLT_2510_TABLE, -1).shank_d, 0.0f);
  EXPECT_EQ(table_row(SET_4028_TABLE, 12).standard, 0.0f);
}

}  // namespace
}  // namespace threadkit
