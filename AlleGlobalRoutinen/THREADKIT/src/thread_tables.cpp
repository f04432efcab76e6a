/*
 * Holds the dimensions of metric and pipe threads as constant tables and answers lookups in them.
 * For a metric thread, chart_row turns the diameter into a chart row, cell_for or coarse_cell
 * picks a pitch cell from it, and that cell's series and tol_row are the keys for SERIES_CONSTANTS
 * and tol_row. Pipe threads follow a parallel path: find_pipe_row gives a row whose group selects
 * the tolerances in pipe_tolerances. The tables are compile-time constants and the lookups only
 * read them, so there is no set-up call and no order between calls. The numeric cross-references
 * between the tables are checked by static_assert, so an edit that breaks one stops the build.
 */
#include "thread_tables.hpp"

#include <algorithm>

#include "part_tables.hpp"
#include "table_row.hpp"

namespace threadkit {

// Pitch of each chart column (columns 1 to 37).
constexpr std::array<float, kPitchColumnCount> PITCH_COLUMNS = {
    8.0f,  0.0f,  // 1, 2
    6.0f,  0.0f,  // 3, 4
    5.5f,  0.0f,  // 5, 6
    5.0f,  0.0f,  // 7, 8
    4.5f,  0.0f,  // 9, 10
    4.0f,  0.0f,  // 11, 12
    3.5f,  0.0f,  // 13, 14
    3.0f,  0.0f,  // 15, 16
    2.5f,  0.0f,  // 17, 18
    2.0f,  0.0f,  // 19, 20
    1.75f, 0.0f,  // 21, 22
    1.5f,  0.0f,  // 23, 24
    1.25f, 0.0f,  // 25, 26
    1.0f,         // 27
    0.8f,         // 28
    0.75f, 0.0f,  // 29, 30
    0.5f,  0.0f,  // 31, 32
    0.35f, 0.0f,  // 33, 34
    0.25f, 0.0f,  // 35, 36
    0.2f,         // 37
};

namespace {

// Profile offsets per series 1 to 9. Series 1 (and series 3 for d - d2 and
// d - d3) are proportional to the pitch: the factor is used there. The fixed
// entries are the offsets of the series' own fine pitch.
constexpr float kFactorD2 = 0.64953f;
constexpr float kFactorD3 = 1.22687f;
// Used for series 1 only; series 3 takes its d - D1 from the two per-pitch constants below instead
// of from this factor.
constexpr float kFactorD1 = 1.08254f;
// Indexed by series minus one. The zeros at index 0 and 2 are placeholders for series 1 and 3,
// which SERIES_CONSTANTS overwrites. The other entries are the factor times the one pitch of that
// series, rounded: index 3 is series 4 with pitch 1.5, and 0.64953 * 1.5 = 0.974.
constexpr std::array<float, kSeriesCount> kFixedDminusD2 = {0.0f,   0.487f, 0.0f,   0.974f, 1.299f,
                                                            1.949f, 2.598f, 3.897f, 5.196f};
// Same layout and placeholders as the array above. Index 8 is series 9 with pitch 8: 1.22687 * 8 =
// 9.815. A change to the pitch a series stands for must be carried through all three arrays.
constexpr std::array<float, kSeriesCount> kFixedDminusD3 = {0.0f,   0.92f,  0.0f,   1.84f, 2.454f,
                                                            3.681f, 4.907f, 7.361f, 9.815f};
// Index 2 cannot hold a usable value because series 3 covers two pitches with different d - D1.
// Index 7 is series 8 with pitch 6: 1.08254 * 6 = 6.495.
constexpr std::array<float, kSeriesCount> kFixedDminusD1 = {0.0f,   0.812f, 0.0f,   1.624f, 2.165f,
                                                            3.248f, 4.33f,  6.495f, 8.66f};
// Series 3 holds the pitches 1 and 1.25; its d - D1 is one value per pitch.
constexpr float kSeries3DminusD1Pitch1 = 1.082f;
// SERIES_CONSTANTS falls back to this value for a series 3 pitch that is not exactly 1.
constexpr float kSeries3DminusD1Pitch125 = 1.354f;

}  // namespace

// Pitch cells (pitch, series, TOL_TABLE row), then the part columns: hole
// allowance, stud pitch, reduced-shank pitch, spanner rows of the stud nut
// and of the DIN 2510 nut, rows of the ISO 4032 nut, the DIN 2510 nut and
// the DIN 2510 bolt, ISO 4014 bolt and ISO 4017 screw (pitch, spanner row,
// table row), spanner row of the DIN 2510 cap nut, ISO 4762, ISO 4026 and
// ISO 4028 (pitch, key row, table row). 0 = not provided.
constexpr PartColumns kNoParts{};
// Reading the 12 mm row: pitch 1.75 is series 1 with tolerances in TOL_TABLE row 8; the hole
// allowance is 1.5, and stud and reduced-shank bolt both use pitch 1.75. The ISO 4014 entry {1.75,
// 4, 4} means pitch 1.75, spanner row 4 and table row 4. Pitches are later compared for exact
// equality, so a part must repeat the same float literal as its cell. Rows must stay in ascending
// diameter order, or chart_ok fails.
constexpr std::array<ChartRow, kChartRowCount> DIAMETER_CHART = {{
    {5, {{{0.8f, 1, 33}}},
     {0.8f, 0.8f, 0.0f, 42, 0, 24, 0, 0,
      {0.8f, 42, 24}, {0.8f, 42, 20}, 0, {0.8f, 43, 19}, {0.8f, 44, 11}, {0.8f, 44, 11}}},
    {6, {{{1.0f, 1, 2}, {0.75f, 2, 1}}},
     {1.0f, 1.0f, 0.0f, 1, 0, 1, 0, 0,
      {1.0f, 1, 1}, {1.0f, 1, 1}, 0, {1.0f, 25, 1}, {1.0f, 40, 1}, {1.0f, 40, 1}}},
    {7, {{{1.0f, 1, 2}, {0.75f, 2, 1}}}, kNoParts},
    {8, {{{1.25f, 1, 3}, {1.0f, 3, 2}, {0.75f, 2, 1}}},
     {1.0f, 1.25f, 0.0f, 2, 0, 2, 0, 0,
      {1.25f, 2, 2}, {1.25f, 2, 2}, 0, {1.25f, 26, 2}, {1.25f, 41, 2}, {1.25f, 41, 2}}},
    {9, {{{1.25f, 1, 3}, {1.0f, 3, 2}, {0.75f, 2, 1}}}, kNoParts},
    {10, {{{1.5f, 1, 4}, {1.25f, 3, 3}, {0.75f, 2, 1}}},
     {1.0f, 1.5f, 0.0f, 3, 45, 3, 17, 0,
      {1.5f, 3, 3}, {1.5f, 3, 3}, 0, {1.5f, 27, 3}, {1.5f, 25, 3}, {1.5f, 25, 3}}},
    {11, {{{1.5f, 1, 4}, {1.0f, 3, 2}, {0.75f, 2, 1}}}, kNoParts},
    {12, {{{1.75f, 1, 8}, {1.5f, 4, 7}, {1.25f, 3, 6}, {1.0f, 3, 5}}},
     {1.5f, 1.75f, 1.75f, 4, 5, 4, 1, 1,
      {1.75f, 4, 4}, {1.75f, 4, 4}, 3, {1.75f, 28, 4}, {1.75f, 26, 4}, {1.75f, 26, 4}}},
    {14, {{{2.0f, 1, 9}, {1.5f, 4, 7}, {1.0f, 3, 5}}},
     {1.5f, 2.0f, 0.0f, 5, 0, 5, 0, 0,
      {2.0f, 5, 5}, {2.0f, 5, 5}, 0, {2.0f, 29, 5}, {2.0f, 26, 5}, {2.0f, 26, 5}}},
    {15, {{{1.5f, 4, 7}, {1.0f, 3, 5}}}, kNoParts},
    {16, {{{2.0f, 1, 9}, {1.5f, 4, 7}, {1.0f, 3, 5}}},
     {1.5f, 2.0f, 2.0f, 6, 7, 6, 2, 2,
      {2.0f, 6, 6}, {2.0f, 6, 6}, 4, {2.0f, 30, 6}, {2.0f, 27, 6}, {2.0f, 27, 6}}},
    {17, {{{1.5f, 4, 7}, {1.0f, 3, 5}}}, kNoParts},
    {18, {{{2.5f, 1, 10}, {2.0f, 5, 9}, {1.5f, 4, 7}, {1.0f, 3, 5}}},
     {2.0f, 2.5f, 2.5f, 7, 7, 7, 18, 18,
      {2.5f, 7, 7}, {2.5f, 7, 7}, 0, {2.5f, 30, 7}, {2.5f, 28, 7}, {2.5f, 28, 7}}},
    {20, {{{2.5f, 1, 10}, {2.0f, 5, 9}, {1.5f, 4, 7}, {1.0f, 3, 5}}},
     {2.0f, 2.5f, 2.5f, 8, 9, 8, 3, 3,
      {2.5f, 8, 8}, {2.5f, 8, 8}, 6, {2.5f, 31, 8}, {2.5f, 28, 8}, {2.5f, 28, 8}}},
    {22, {{{2.5f, 1, 10}, {2.0f, 5, 9}, {1.5f, 4, 7}, {1.0f, 3, 5}}},
     {2.0f, 2.5f, 0.0f, 9, 0, 9, 0, 0,
      {2.5f, 9, 9}, {2.5f, 9, 9}, 0, {2.5f, 31, 9}, {2.5f, 29, 9}, {2.5f, 29, 9}}},
    {24, {{{3.0f, 1, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}, {1.0f, 3, 11}}},
     {3.0f, 3.0f, 3.0f, 10, 10, 10, 4, 4,
      {3.0f, 10, 10}, {3.0f, 10, 10}, 7, {3.0f, 32, 10}, {3.0f, 29, 10}, {3.0f, 29, 10}}},
    {25, {{{2.0f, 5, 13}, {1.5f, 4, 12}, {1.0f, 3, 11}}}, kNoParts},
    {26, {{{1.5f, 4, 12}}}, kNoParts},
    {27, {{{3.0f, 1, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}, {1.0f, 3, 11}}},
     {3.0f, 3.0f, 3.0f, 11, 11, 11, 5, 5,
      {3.0f, 11, 11}, {3.0f, 11, 11}, 9, {3.0f, 32, 11}, {}, {}}},
    {28, {{{2.0f, 5, 13}, {1.5f, 4, 12}, {1.0f, 3, 11}}}, kNoParts},
    {30, {{{3.5f, 1, 15}, {2.0f, 5, 13}, {1.5f, 4, 12}, {1.0f, 3, 11}}},
     {3.0f, 3.5f, 3.5f, 12, 12, 12, 6, 6,
      {3.5f, 12, 12}, {3.5f, 12, 12}, 10, {3.5f, 33, 12}, {}, {}}},
    {32, {{{2.0f, 5, 13}, {1.5f, 4, 12}}}, kNoParts},
    {33, {{{3.5f, 1, 15}, {2.0f, 5, 13}, {1.5f, 4, 12}}},
     {3.0f, 3.5f, 3.5f, 13, 13, 13, 7, 7,
      {3.5f, 13, 13}, {3.5f, 13, 13}, 11, {3.5f, 34, 13}, {}, {}}},
    {36, {{{4.0f, 1, 16}, {3.0f, 6, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}}},
     {3.0f, 4.0f, 4.0f, 14, 14, 14, 8, 8,
      {4.0f, 14, 14}, {4.0f, 14, 14}, 11, {4.0f, 35, 14}, {}, {}}},
    {38, {{{1.5f, 4, 12}}}, kNoParts},
    {39, {{{4.0f, 1, 16}, {3.0f, 6, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}}},
     {3.0f, 4.0f, 4.0f, 15, 15, 15, 9, 9,
      {4.0f, 15, 15}, {4.0f, 15, 15}, 12, {}, {}, {}}},
    {40, {{{3.0f, 6, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}}}, kNoParts},
    {42, {{{4.5f, 1, 17}, {4.0f, 7, 16}, {3.0f, 6, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}}},
     {3.0f, 4.5f, 4.5f, 16, 16, 16, 10, 10,
      {4.5f, 16, 16}, {4.5f, 16, 16}, 13, {4.5f, 36, 15}, {}, {}}},
    {45, {{{4.5f, 1, 17}, {4.0f, 7, 16}, {3.0f, 6, 14}, {2.0f, 5, 13}, {1.5f, 4, 12}}},
     {3.0f, 4.5f, 4.5f, 17, 17, 17, 11, 11,
      {4.5f, 17, 17}, {4.5f, 17, 17}, 13, {}, {}, {}}},
    {48, {{{5.0f, 1, 22}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}},
     {4.0f, 5.0f, 5.0f, 18, 18, 18, 12, 12,
      {5.0f, 18, 18}, {5.0f, 18, 18}, 14, {5.0f, 37, 16}, {}, {}}},
    {50, {{{3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {52, {{{5.0f, 1, 22}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}},
     {4.0f, 5.0f, 5.0f, 19, 19, 19, 13, 13,
      {5.0f, 19, 19}, {5.0f, 19, 19}, 15, {}, {}, {}}},
    {55, {{{4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {56, {{{5.5f, 1, 23}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}},
     {6.0f, 5.5f, 5.5f, 20, 20, 20, 14, 14,
      {5.5f, 20, 20}, {}, 16, {5.5f, 38, 17}, {}, {}}},
    {58, {{{4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {60, {{{5.5f, 1, 23}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}},
     {6.0f, 5.5f, 0.0f, 21, 0, 21, 0, 0,
      {5.5f, 21, 21}, {}, 0, {}, {}, {}}},
    {62, {{{4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {64, {{{6.0f, 1, 24}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}},
     {6.0f, 6.0f, 6.0f, 22, 22, 22, 15, 15,
      {6.0f, 22, 22}, {}, 18, {6.0f, 39, 18}, {}, {}}},
    {65, {{{4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {68, {{{6.0f, 1, 24}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {70, {{{6.0f, 8, 25}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {72, {{{6.0f, 8, 25}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}},
     {6.0f, 0.0f, 6.0f, 0, 24, 0, 16, 16,
      {}, {}, 19, {}, {}, {}}},
    {75, {{{4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {76, {{{6.0f, 8, 25}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {78, {{{2.0f, 5, 19}}}, kNoParts},
    {80, {{{6.0f, 8, 25}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}, {1.5f, 4, 18}}}, kNoParts},
    {82, {{{2.0f, 5, 19}}}, kNoParts},
    {85, {{{6.0f, 8, 25}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}}}, kNoParts},
    {90, {{{6.0f, 8, 25}, {4.0f, 7, 21}, {3.0f, 6, 20}, {2.0f, 5, 19}}}, kNoParts},
    {95, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {96, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {100, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {105, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {110, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {115, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {120, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {125, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {130, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {135, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {138, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {140, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {145, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {150, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}, {2.0f, 5, 26}}}, kNoParts},
    {155, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}}}, kNoParts},
    {160, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}}}, kNoParts},
    {165, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}}}, kNoParts},
    {170, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}}}, kNoParts},
    {175, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}}}, kNoParts},
    {180, {{{6.0f, 8, 29}, {4.0f, 7, 28}, {3.0f, 6, 27}}}, kNoParts},
    {185, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {190, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {195, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {200, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {205, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {210, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {215, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {220, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {225, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {230, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {235, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {240, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {245, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {250, {{{6.0f, 8, 32}, {4.0f, 7, 31}, {3.0f, 6, 30}}}, kNoParts},
    {255, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {260, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {265, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {270, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {275, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {280, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {285, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {290, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {295, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {300, {{{6.0f, 8, 32}, {4.0f, 7, 31}}}, kNoParts},
    {310, {{{6.0f, 8, 32}}}, kNoParts},
    {320, {{{6.0f, 8, 32}}}, kNoParts},
    {330, {{{6.0f, 8, 32}}}, kNoParts},
    {340, {{{6.0f, 8, 32}}}, kNoParts},
    {350, {{{6.0f, 8, 32}}}, kNoParts},
    {360, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {370, {{{6.0f, 8, 34}}}, kNoParts},
    {380, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {390, {{{6.0f, 8, 34}}}, kNoParts},
    {400, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {410, {{{6.0f, 8, 34}}}, kNoParts},
    {420, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {430, {{{6.0f, 8, 34}}}, kNoParts},
    {440, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {450, {{{6.0f, 8, 34}}}, kNoParts},
    {460, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {470, {{{6.0f, 8, 34}}}, kNoParts},
    {480, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {490, {{{6.0f, 8, 34}}}, kNoParts},
    {500, {{{8.0f, 9, 35}, {6.0f, 8, 34}}}, kNoParts},
    {520, {{{8.0f, 9, 36}}}, kNoParts},
    {540, {{{8.0f, 9, 36}}}, kNoParts},
    {560, {{{8.0f, 9, 36}}}, kNoParts},
    {580, {{{8.0f, 9, 36}}}, kNoParts},
    {600, {{{8.0f, 9, 36}}}, kNoParts},
    {620, {{{8.0f, 9, 36}}}, kNoParts},
    {640, {{{8.0f, 9, 36}}}, kNoParts},
    {660, {{{8.0f, 9, 36}}}, kNoParts},
    {680, {{{8.0f, 9, 36}}}, kNoParts},
    {700, {{{8.0f, 9, 36}}}, kNoParts},
    {720, {{{8.0f, 9, 36}}}, kNoParts},
    {740, {{{8.0f, 9, 36}}}, kNoParts},
    {760, {{{8.0f, 9, 36}}}, kNoParts},
    {780, {{{8.0f, 9, 36}}}, kNoParts},
    {800, {{{8.0f, 9, 36}}}, kNoParts},
    {820, {{{8.0f, 9, 36}}}, kNoParts},
    {840, {{{8.0f, 9, 36}}}, kNoParts},
    {860, {{{8.0f, 9, 36}}}, kNoParts},
    {880, {{{8.0f, 9, 36}}}, kNoParts},
    {900, {{{8.0f, 9, 36}}}, kNoParts},
    {920, {{{8.0f, 9, 36}}}, kNoParts},
    {940, {{{8.0f, 9, 36}}}, kNoParts},
    {960, {{{8.0f, 9, 36}}}, kNoParts},
    {980, {{{8.0f, 9, 36}}}, kNoParts},
    {1000, {{{8.0f, 9, 36}}}, kNoParts},
}};

// TD2, TD1, es, es + Td2, es + Td, d3 deduction.
constexpr std::array<TolRow, kTolRowCount> TOL_TABLE = {{
    {0.132f, 0.190f, 0.022f, 0.122f, 0.162f, 0.130f},  // 1
    {0.150f, 0.236f, 0.026f, 0.138f, 0.206f, 0.170f},  // 2
    {0.160f, 0.265f, 0.028f, 0.146f, 0.240f, 0.208f},  // 3
    {0.180f, 0.300f, 0.032f, 0.164f, 0.268f, 0.249f},  // 4
    {0.160f, 0.236f, 0.026f, 0.144f, 0.206f, 0.170f},  // 5
    {0.180f, 0.265f, 0.028f, 0.160f, 0.240f, 0.208f},  // 6
    {0.190f, 0.300f, 0.032f, 0.172f, 0.268f, 0.249f},  // 7
    {0.200f, 0.335f, 0.034f, 0.184f, 0.299f, 0.287f},  // 8
    {0.212f, 0.375f, 0.038f, 0.198f, 0.318f, 0.327f},  // 9
    {0.224f, 0.450f, 0.042f, 0.212f, 0.377f, 0.403f},  // 10
    {0.170f, 0.236f, 0.026f, 0.151f, 0.206f, 0.170f},  // 11
    {0.200f, 0.300f, 0.032f, 0.182f, 0.268f, 0.249f},  // 12
    {0.224f, 0.375f, 0.038f, 0.208f, 0.318f, 0.327f},  // 13
    {0.265f, 0.500f, 0.048f, 0.248f, 0.423f, 0.481f},  // 14
    {0.280f, 0.560f, 0.053f, 0.265f, 0.478f, 0.558f},  // 15
    {0.300f, 0.600f, 0.060f, 0.284f, 0.535f, 0.637f},  // 16
    {0.315f, 0.670f, 0.063f, 0.299f, 0.563f, 0.713f},  // 17
    {0.212f, 0.300f, 0.032f, 0.192f, 0.268f, 0.249f},  // 18
    {0.236f, 0.375f, 0.038f, 0.218f, 0.318f, 0.327f},  // 19
    {0.280f, 0.500f, 0.048f, 0.260f, 0.423f, 0.481f},  // 20
    {0.315f, 0.600f, 0.060f, 0.296f, 0.535f, 0.637f},  // 21
    {0.335f, 0.710f, 0.071f, 0.321f, 0.601f, 0.793f},  // 22
    {0.355f, 0.750f, 0.075f, 0.340f, 0.635f, 0.869f},  // 23
    {0.375f, 0.800f, 0.080f, 0.360f, 0.680f, 0.946f},  // 24
    {0.375f, 0.800f, 0.080f, 0.360f, 0.680f, 0.946f},  // 25
    {0.250f, 0.375f, 0.038f, 0.228f, 0.318f, 0.327f},  // 26
    {0.300f, 0.500f, 0.048f, 0.272f, 0.423f, 0.481f},  // 27
    {0.335f, 0.600f, 0.060f, 0.310f, 0.535f, 0.637f},  // 28
    {0.400f, 0.800f, 0.080f, 0.380f, 0.680f, 0.946f},  // 29
    {0.335f, 0.500f, 0.048f, 0.298f, 0.423f, 0.481f},  // 30
    {0.375f, 0.660f, 0.060f, 0.340f, 0.535f, 0.637f},  // 31
    {0.425f, 0.800f, 0.080f, 0.395f, 0.680f, 0.946f},  // 32
    {0.125f, 0.200f, 0.024f, 0.119f, 0.174f, 0.140f},  // 33
    {0.450f, 0.800f, 0.080f, 0.415f, 0.680f, 0.646f},  // 34
    {0.500f, 1.000f, 0.100f, 0.475f, 0.810f, 0.783f},  // 35
    {0.530f, 1.000f, 0.100f, 0.500f, 0.810f, 0.808f},  // 36
}};

// The values a chart row may use as its hole allowance; row_ok rejects any other. A new allowance
// has to be added here before the chart can use it, and the array size in the header must grow
// with it.
constexpr std::array<float, 9> HOLE_ALLOWANCES = {0.8f, 1.0f, 1.5f, 2.0f, 3.0f,
                                                  4.0f, 6.0f, 7.0f, 8.0f};

namespace {

// One entry of the sparse list below, which kScrewInByDiameter spreads into an array indexed by
// diameter.
struct ScrewIn {
  // Whole nominal diameter, 1 to 1000. It is used directly as an array index, so it cannot be
  // fractional.
  int d;
  // Screw-in length in millimetres for this diameter.
  float length;
};

// The diameters that have a screw-in length; every other diameter has 0.
constexpr ScrewIn kScrewInLengths[] = {
    {4, 5.0f},
    {5, 6.5f},
    {6, 7.5f},
    {7, 9.0f},
    {8, 10.0f},
    {10, 12.0f},
    {12, 15.0f},
    {14, 18.0f},
    {16, 20.0f},
    {18, 22.0f},
    {20, 25.0f},
    {22, 28.0f},
    {24, 30.0f},
    {27, 35.0f},
    {30, 38.0f},
    {33, 42.0f},
    {36, 45.0f},
    {39, 50.0f},
    {42, 52.0f},
    {45, 58.0f},
    {48, 60.0f},
    {52, 65.0f},
};

}  // namespace

// Major diameter D, pitch diameter D2, minor diameter D1, pitch P, group.
constexpr std::array<PipeRow, kPipeRowCount> PIPE_TABLE = {{
    {alle::make_text<6>("1/8"), 9.728f, 9.147f, 8.566f, 0.907f, 1},  // 1
    {alle::make_text<6>("1/4"), 13.157f, 12.301f, 11.445f, 1.337f, 2},  // 2
    {alle::make_text<6>("3/8"), 16.662f, 15.806f, 14.950f, 1.337f, 2},  // 3
    {alle::make_text<6>("1/2"), 20.955f, 19.793f, 18.631f, 1.814f, 3},  // 4
    {alle::make_text<6>("5/8"), 22.911f, 21.749f, 20.587f, 1.814f, 3},  // 5
    {alle::make_text<6>("3/4"), 26.441f, 25.279f, 24.117f, 1.814f, 3},  // 6
    {alle::make_text<6>("7/8"), 30.201f, 29.039f, 27.877f, 1.814f, 3},  // 7
    {alle::make_text<6>("1"), 33.249f, 31.770f, 30.291f, 2.309f, 4},  // 8
    {alle::make_text<6>("1 1/8"), 37.897f, 36.418f, 34.939f, 2.309f, 4},  // 9
    {alle::make_text<6>("1 1/4"), 41.910f, 40.431f, 38.952f, 2.309f, 4},  // 10
    {alle::make_text<6>("1 3/8"), 44.323f, 42.844f, 41.365f, 2.309f, 4},  // 11
    {alle::make_text<6>("1 1/2"), 47.803f, 46.324f, 44.845f, 2.309f, 4},  // 12
    {alle::make_text<6>("1 3/4"), 53.746f, 52.267f, 50.788f, 2.309f, 4},  // 13
    {alle::make_text<6>("2"), 59.614f, 58.135f, 56.656f, 2.309f, 4},  // 14
    {alle::make_text<6>("2 1/4"), 65.710f, 64.231f, 62.752f, 2.309f, 5},  // 15
    {alle::make_text<6>("2 1/2"), 75.184f, 73.705f, 72.226f, 2.309f, 5},  // 16
    {alle::make_text<6>("2 3/4"), 81.534f, 80.055f, 78.576f, 2.309f, 5},  // 17
    {alle::make_text<6>("3"), 87.884f, 86.405f, 84.926f, 2.309f, 5},  // 18
    {alle::make_text<6>("3 1/4"), 93.980f, 92.501f, 91.022f, 2.309f, 5},  // 19
    {alle::make_text<6>("3 1/2"), 100.330f, 98.851f, 97.372f, 2.309f, 5},  // 20
    {alle::make_text<6>("3 3/4"), 106.680f, 105.201f, 103.722f, 2.309f, 5},  // 21
    {alle::make_text<6>("4"), 113.030f, 111.551f, 110.072f, 2.309f, 5},  // 22
    {alle::make_text<6>("4 1/2"), 125.730f, 124.251f, 122.772f, 2.309f, 5},  // 23
    {alle::make_text<6>("5"), 138.430f, 136.951f, 135.472f, 2.309f, 5},  // 24
    {alle::make_text<6>("5 1/2"), 151.130f, 149.651f, 148.172f, 2.309f, 5},  // 25
    {alle::make_text<6>("6"), 163.830f, 162.351f, 160.872f, 2.309f, 5},  // 26
}};

// TdM, TD2, Td1, TD1 of the groups 1 to 5.
constexpr std::array<PipeTolerances, 5> PIPE_TOL_GROUPS = {{
    {0.214f, 0.107f, 0.134f, 0.282f},  // 1: 1/8
    {0.25f, 0.125f, 0.156f, 0.445f},  // 2: 1/4, 3/8
    {0.284f, 0.142f, 0.178f, 0.541f},  // 3: 1/2 to 7/8
    {0.36f, 0.18f, 0.225f, 0.64f},  // 4: 1 to 2
    {0.434f, 0.217f, 0.271f, 0.64f},  // 5: 2 1/4 to 6
}};

namespace {

// The test for a positive value has to come with the search: blank columns hold 0, so searching
// for 0 alone would succeed at column 2. Negative values and NaN also give false. The comparison
// is exact, so a pitch that was computed and differs in its last bit is not found.
constexpr bool known_pitch(float pitch) {
  return pitch > 0.0f &&
         std::find(PITCH_COLUMNS.begin(), PITCH_COLUMNS.end(), pitch) != PITCH_COLUMNS.end();
}

// Linear search over at most five cells, shared by the compile-time checks and ChartRow::cell_for.
// The returned pointer refers into the row that was passed in, so it lives as long as that row.
constexpr const PitchCell* find_cell(const ChartRow& row, float pitch) {
  // Unused cells carry pitch 0, so without this test a request for pitch 0 would return one of
  // them. For example, the 6 mm row has two filled cells followed by three empty ones. The negated
  // form also turns away NaN.
  if (!(pitch > 0.0f)) return nullptr;
  for (const PitchCell& cell : row.cells) {
    if (cell.pitch == pitch) return &cell;
  }
  return nullptr;
}

// Diameters without a coarse pitch give nullptr, for example 15, whose cells are series 4 and 3,
// and each diameter above 68. Callers must test the result. row_ok allows at most one series 1
// cell, so the first match is the only one.
constexpr const PitchCell* find_coarse(const ChartRow& row) {
  for (const PitchCell& cell : row.cells) {
    if (cell.pitch > 0.0f && cell.series == 1) return &cell;
  }
  return nullptr;
}

// Index of every whole diameter 0 to 1000 into DIAMETER_CHART, plus one;
// 0 for a blank row.
constexpr std::array<std::int16_t, 1001> kChartIndex = [] {
  // Starts with all slots 0, which is what marks a diameter missing from the chart.
  std::array<std::int16_t, 1001> index{};
  for (std::size_t i = 0; i < DIAMETER_CHART.size(); ++i) {
    // The stored value is one more than the position so that position 0 stays distinct from a
    // blank. Diameter 5 stands first and stores 1; diameter 12 stands at position 7 and stores 8;
    // slot 13 stays 0. A repeated diameter would overwrite the earlier one, which the ascending
    // order required by chart_ok rules out.
    index[static_cast<std::size_t>(DIAMETER_CHART[i].d)] = static_cast<std::int16_t>(i + 1);
  }
  return index;
}();

// Spreads the sparse list over all diameters so that a lookup is one array access. Diameters not
// listed keep 0. The list is independent of the chart: diameter 4 has a length of 5.0 here
// although the chart starts at 5.
constexpr std::array<float, 1001> kScrewInByDiameter = [] {
  std::array<float, 1001> lengths{};
  for (const ScrewIn& s : kScrewInLengths) lengths[static_cast<std::size_t>(s.d)] = s.length;
  return lengths;
}();

// ------------------------------------------------------------------------
// The chart is checked when the library is compiled: every reference it
// holds points into its table, so no lookup can read an unset pitch, series
// or row.

constexpr bool is_hole_allowance(float a) {
  // Exact comparison, which works because the chart and the allowance list are written with the
  // same float literals.
  return std::find(HOLE_ALLOWANCES.begin(), HOLE_ALLOWANCES.end(), a) != HOLE_ALLOWANCES.end();
}

// Checks one part reference against its row. N is the row count of the part's own table, so each
// call must name the count that belongs to the part it passes.
template <std::size_t N>
constexpr bool part_ok(const ChartRow& row, const PartRef& part) {
  // A part that is not provided must be blank throughout. A leftover row number beside a pitch of
  // 0 is rejected, so it cannot be mistaken for a usable reference.
  if (part.pitch == 0.0f) return part.tool_row == 0 && part.table_row == 0;
  // The part's pitch must be one of this diameter's own cells, not merely a known pitch; that lets
  // a caller pass it to cell_for and get a cell. The tool row is checked against the spanner table
  // for key-driven parts as well.
  return find_cell(row, part.pitch) != nullptr && in_table<kSpannerRowCount>(part.tool_row) &&
         in_table<N>(part.table_row);
}

// For columns where 0 means "not provided"; other values must lie in 1 to count, both ends
// included.
constexpr bool optional_row_ok(int row, int count) { return row == 0 || (row >= 1 && row <= count); }

// Checks one chart row in three stages: the pitch cells, then the parts with their pitches and row
// numbers, then the rules linking nuts, spanners and bolts. The first failure ends it with false.
// Lookups at run time do not repeat these checks, so a new column needs its rule added here.
constexpr bool row_ok(const ChartRow& row) {
  if (row.d < 1 || row.d > 1000) return false;
  // Cells: known pitches, largest first, valid series and tolerance rows,
  // at most one coarse pitch; series 3 holds only the pitches 1 and 1.25.
  int coarse = 0;
  // Larger than any pitch, so the first filled cell passes the descending-order test.
  float previous = 1.0e9f;
  bool any = false;
  for (const PitchCell& cell : row.cells) {
    // An empty cell must have no series and no tolerance row either. It is skipped without
    // touching previous, so the order test compares filled cells only.
    if (cell.pitch == 0.0f) {
      if (cell.series != 0 || cell.tol_row != 0) return false;
      continue;
    }
    any = true;
    // Strictly smaller than the one before, so a pitch cannot occur twice in a row and an exact
    // search has a single possible answer.
    if (!known_pitch(cell.pitch) || !(cell.pitch < previous)) return false;
    previous = cell.pitch;
    if (cell.series < 1 || cell.series > kSeriesCount) return false;
    if (!in_table<kTolRowCount>(cell.tol_row)) return false;
    if (cell.series == 1) ++coarse;
    // SERIES_CONSTANTS knows only two d - D1 values for series 3 and gives the 1.25 value to
    // everything that is not 1, so another pitch here would silently get the wrong minor diameter.
    if (cell.series == 3 && cell.pitch != 1.0f && cell.pitch != 1.25f) return false;
  }
  if (!any || coarse > 1) return false;

  const PartColumns& p = row.parts;
  const bool has_stud = p.stud_pitch != 0.0f;
  const bool has_waisted = p.waisted_pitch != 0.0f;
  // Counts the parts that carry a pitch of their own; the nut columns have none and are checked
  // separately below.
  const bool has_part = has_stud || has_waisted || p.hex4014.pitch != 0.0f ||
                        p.hex4017.pitch != 0.0f || p.cap4762.pitch != 0.0f ||
                        p.set4026.pitch != 0.0f || p.set4028.pitch != 0.0f;
  // Works in both directions: a part without a hole allowance fails, and so does an allowance on a
  // row without parts. The 72 mm row passes because its reduced-shank bolt alone justifies the
  // allowance of 6; the 7 mm row passes with neither.
  if (has_part != (p.hole_allowance != 0.0f)) return false;
  if (has_part && !is_hole_allowance(p.hole_allowance)) return false;
  // Guarantees that cell_for(stud_pitch) finds a cell, and with it a series and a tolerance row.
  if (has_stud && find_cell(row, p.stud_pitch) == nullptr) return false;
  if (has_waisted && find_cell(row, p.waisted_pitch) == nullptr) return false;
  if (!part_ok<kHex4014RowCount>(row, p.hex4014) || !part_ok<kHex4017RowCount>(row, p.hex4017) ||
      !part_ok<kCap4762RowCount>(row, p.cap4762) || !part_ok<kSet4026RowCount>(row, p.set4026) ||
      !part_ok<kSet4028RowCount>(row, p.set4028)) {
    return false;
  }
  if (!optional_row_ok(p.nut_spanner_row, kSpannerRowCount) ||
      !optional_row_ok(p.nut2510_spanner_row, kSpannerRowCount) ||
      !optional_row_ok(p.capnut2510_spanner_row, kSpannerRowCount) ||
      !optional_row_ok(p.nut4032_row, kNut4032RowCount) ||
      !optional_row_ok(p.nut2510_row, kNut2510RowCount) ||
      !optional_row_ok(p.bolt2510_row, kBolt2510RowCount)) {
    return false;
  }
  // The ISO 4032 nut needs its spanner; a stud always has that nut.
  if ((p.nut4032_row != 0) != (p.nut_spanner_row != 0)) return false;
  // One direction only: a row may list the nut without offering a stud.
  if (has_stud && p.nut4032_row == 0) return false;
  // The DIN 2510 nut and cap nut take their row from the nut column; a
  // reduced-shank bolt has its nut and its thread row.
  if (p.nut2510_spanner_row != 0 && p.nut2510_row == 0) return false;
  // The cap nut has its own spanner column but no table row of its own. The reverse is allowed:
  // the 18 mm row has nut row 18 and no cap nut.
  if (p.capnut2510_spanner_row != 0 && p.nut2510_row == 0) return false;
  // Again one-way: the 10 mm row has a DIN 2510 nut (spanner row 45, table row 17) but no
  // reduced-shank bolt.
  if (has_waisted && (p.nut2510_spanner_row == 0 || p.bolt2510_row == 0)) return false;
  return true;
}

// Starting from 0 and demanding a strict increase excludes duplicates and gives kChartIndex one
// row per diameter. It also catches a chart with too few entries: the array would be filled up
// with rows of diameter 0, which are not greater than the row before.
constexpr bool chart_ok() {
  int previous = 0;
  for (const ChartRow& row : DIAMETER_CHART) {
    if (!(row.d > previous) || !row_ok(row)) return false;
    previous = row.d;
  }
  return true;
}
static_assert(chart_ok(), "diameter chart refers outside its tables");

// Keeps the list within the range SCREW_IN_LENGTHS accepts. An entry for diameter 0 would fit into
// the array but could never be read back.
constexpr bool screw_in_ok() {
  for (const ScrewIn& s : kScrewInLengths) {
    if (s.d < 1 || s.d > 1000) return false;
  }
  return true;
}
static_assert(screw_in_ok());

// pipe_tolerances answers an unknown group with zeros instead of an error, so a mistyped group
// would look like a thread without tolerances. This check stops it at compile time.
constexpr bool pipe_ok() {
  for (const PipeRow& row : PIPE_TABLE) {
    if (!in_table<PIPE_TOL_GROUPS.size()>(row.group)) return false;
  }
  return true;
}
static_assert(pipe_ok());

}  // namespace

// The column number counts from 1: column 1 gives 8.0 and column 2 gives 0. Pitches mostly stand
// in every second column, but 27, 28 and 29 all carry one (1.0, 0.8, 0.75), so a loop over the
// columns should skip zeros rather than step by two.
float pitch_of_column(int j) { return table_row(PITCH_COLUMNS, j); }

// Says only that the pitch exists in some column, not that a diameter offers it: 0.2 is known, yet
// no chart row has it. Use cell_for to test a particular diameter.
bool is_known_pitch(float pitch) { return known_pitch(pitch); }

// Worked example for 12 mm with pitch 1.75, series 1: the offsets are 1.137, 2.147 and 1.894,
// giving d2 = 10.863, d3 = 9.853 and D1 = 10.106. Series 2 and 4 to 9 ignore the pitch argument,
// so series and pitch should come from the same cell.
SeriesOffsets SERIES_CONSTANTS(int series, float pitch) {
  // An invalid series yields zero offsets, which would make all three diameters equal to the
  // nominal one. The test also protects the array index below.
  if (series < 1 || series > kSeriesCount) return {0.0f, 0.0f, 0.0f};
  const std::size_t i = static_cast<std::size_t>(series) - 1;
  SeriesOffsets o{kFixedDminusD2[i], kFixedDminusD3[i], kFixedDminusD1[i]};
  // Replaces the zero placeholders that the fixed arrays hold for these two series.
  if (series == 1 || series == 3) {
    o.d_minus_d2 = kFactorD2 * pitch;
    o.d_minus_d3 = kFactorD3 * pitch;
  }
  if (series == 1) o.d_minus_D1 = kFactorD1 * pitch;
  if (series == 3) {
    // Exact comparison with 1, relying on row_ok to admit no series 3 pitch besides 1 and 1.25.
    // For 8 mm with pitch 1 this gives D1 = 8 - 1.082 = 6.918.
    o.d_minus_D1 = pitch == 1.0f ? kSeries3DminusD1Pitch1 : kSeries3DminusD1Pitch125;
  }
  return o;
}

// The pointer refers into this object's own cells. For a row from chart_row it stays valid for the
// whole run; for a copied row it ends with the copy.
const PitchCell* ChartRow::cell_for(float pitch) const { return find_cell(*this, pitch); }

// Same pointer lifetime as cell_for.
const PitchCell* ChartRow::coarse_cell() const { return find_coarse(*this); }

// The range test must come before the array access. The stored number is then reduced by one: for
// 12 the index holds 8 and the row is DIAMETER_CHART[7], while 13 holds 0 and gives nullptr.
// Callers must check for nullptr before using the row.
const ChartRow* chart_row(int d) {
  if (d < 1 || d > 1000) return nullptr;
  const int index = kChartIndex[static_cast<std::size_t>(d)];
  return index == 0 ? nullptr : &DIAMETER_CHART[static_cast<std::size_t>(index) - 1];
}

// The number comes from the tol_row of a pitch cell, not from the diameter. For 12 mm with pitch
// 1.75 it is 8, where es = 0.034 and es + Td2 = 0.184, so the external pitch diameter runs from
// 10.863 - 0.184 = 10.679 to 10.863 - 0.034 = 10.829.
const TolRow& tol_row(int t) { return table_row(TOL_TABLE, t); }

// A result of 0 covers both a diameter outside 1 to 1000 and one without a listed length, such as
// 9, so callers must treat 0 as "no value" rather than as a length.
float SCREW_IN_LENGTHS(int d) {
  return d >= 1 && d <= 1000 ? kScrewInByDiameter[static_cast<std::size_t>(d)] : 0.0f;
}

// Compares the whole fixed-width text, so "1" does not match "1 1/8". The key must be written as
// in the table, with one blank between the whole number and the fraction. The returned pointer
// refers into the constant table and stays valid.
const PipeRow* find_pipe_row(const alle::Text<6>& size) {
  for (const PipeRow& row : PIPE_TABLE) {
    if (row.size == size) return &row;
  }
  return nullptr;
}

// Takes the group of a PipeRow, not its position in the table: size 1/2 is row 4 but belongs to
// group 3, whose tolerances are 0.284, 0.142, 0.178 and 0.541.
const PipeTolerances& pipe_tolerances(int group) { return table_row(PIPE_TOL_GROUPS, group); }

}  // namespace threadkit
