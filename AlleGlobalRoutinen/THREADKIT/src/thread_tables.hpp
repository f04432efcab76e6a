// Constant data of the ISO metric threads M5 to M1000 and of the
// Whitworth-form pipe threads: the pitch columns, the pitch series with
// their profile offsets, the diameter chart (which pitches and parts exist
// for a diameter and where their dimensions stand), the tolerances, the
// clearance-hole allowances, the screw-in lengths and the pipe thread
// dimensions. All lengths in millimetres. Table rows are numbered from 1,
// as the chart refers to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "text_field.hpp"

namespace threadkit {

// The 37 pitch columns of the chart; columns without a pitch hold 0.
inline constexpr int kPitchColumnCount = 37;
extern const std::array<float, kPitchColumnCount> PITCH_COLUMNS;

// Pitch of chart column j (1 to 37); 0 for a column without a pitch and
// for any j outside the columns.
float pitch_of_column(int j);

// True when some pitch column carries exactly this pitch.
bool is_known_pitch(float pitch);

// Profile offsets of a pitch series (1 = coarse, 2 to 9 = fine):
// d - d2, d - d3 and d - D1, the basic pitch, minor (external) and minor
// (internal) diameters below the nominal diameter.
struct SeriesOffsets {
  float d_minus_d2;
  float d_minus_d3;
  float d_minus_D1;
};
inline constexpr int kSeriesCount = 9;

// SERIES_CONSTANTS of series s (1 to 9) for the pitch P of the thread:
// the pitch-proportional entries are evaluated with P.
SeriesOffsets SERIES_CONSTANTS(int series, float pitch);

// One pitch cell of the chart: the pitch, its series (1 to 9) and the row
// of TOL_TABLE that holds its tolerances.
struct PitchCell {
  float pitch;
  std::int8_t series;
  std::int8_t tol_row;
};

// A part that the chart provides for a diameter: the pitch it uses (0 = not
// provided), the SPANNER_TABLE row of its tool and the row of its own table.
struct PartRef {
  float pitch;
  std::int8_t tool_row;
  std::int8_t table_row;
};

// The part columns of a chart row. A pitch of 0 or a row number of 0 means
// "not provided".
struct PartColumns {
  float hole_allowance;              // added to the nominal diameter for the clearance hole
  float stud_pitch;                  // stud bolt
  float waisted_pitch;               // reduced-shank bolt
  std::int8_t nut_spanner_row;       // spanner of the hexagon nut on a stud
  std::int8_t nut2510_spanner_row;   // spanner of the DIN 2510 nut
  std::int8_t nut4032_row;           // NUT_4032_TABLE
  std::int8_t nut2510_row;           // NUT_2510_TABLE and CAPNUT_2510_TABLE
  std::int8_t bolt2510_row;          // BOLT_2510_TABLE
  PartRef hex4014;                   // hexagon head bolt, HEX_4014_TABLE
  PartRef hex4017;                   // hexagon head screw, HEX_4017_TABLE
  std::int8_t capnut2510_spanner_row;  // spanner of the DIN 2510 cap nut
  PartRef cap4762;                   // socket head cap screw, CAP_4762_TABLE
  PartRef set4026;                   // set screw with flat point, SET_4026_TABLE
  PartRef set4028;                   // set screw with dog point, SET_4028_TABLE
};

// A filled row of the diameter chart: its whole nominal diameter, its pitch
// cells (largest pitch first, unused cells have pitch 0) and its parts.
inline constexpr std::size_t kMaxPitchCells = 5;
struct ChartRow {
  int d;
  std::array<PitchCell, kMaxPitchCells> cells;
  PartColumns parts;

  // The cell of this exact pitch, or nullptr when the diameter lacks it.
  const PitchCell* cell_for(float pitch) const;
  // The coarse-pitch cell (series 1), or nullptr when there is none.
  const PitchCell* coarse_cell() const;
};

// The 138 filled rows, by increasing diameter.
inline constexpr std::size_t kChartRowCount = 138;
extern const std::array<ChartRow, kChartRowCount> DIAMETER_CHART;

// The filled row of whole diameter d, or nullptr for a blank row or a d
// outside 1 to 1000.
const ChartRow* chart_row(int d);

// A row of TOL_TABLE: tolerances of classes 6H/6g per diameter range and
// pitch.
struct TolRow {
  float TD2;           // pitch-diameter tolerance, internal thread
  float TD1;           // minor-diameter tolerance, internal thread
  float es;            // fundamental deviation, external thread
  float es_Td2;        // es + Td2
  float es_Td;         // es + Td
  float d3_deduction;  // deduction from d3 for its smallest value
};
inline constexpr int kTolRowCount = 36;
extern const std::array<TolRow, kTolRowCount> TOL_TABLE;

// Row t (1 to 36) of TOL_TABLE; a row number outside the table reads as a
// blank row (all 0).
const TolRow& tol_row(int t);

// Clearance-hole allowances, index 0 to 8.
extern const std::array<float, 9> HOLE_ALLOWANCES;

// Screw-in length of whole diameter d (1 to 1000); 0 where none is given.
float SCREW_IN_LENGTHS(int d);

// A pipe thread size: its designation (6 characters, blank-padded), the
// basic major, pitch and minor diameters, the pitch and the tolerance group.
struct PipeRow {
  alle::Text<6> size;
  float D;
  float D2;
  float D1;
  float P;
  int group;
};
inline constexpr int kPipeRowCount = 26;
extern const std::array<PipeRow, kPipeRowCount> PIPE_TABLE;

// Tolerances of a pipe size group: major diameter of the external thread,
// pitch diameter (both threads), minor diameters of external and internal
// thread.
struct PipeTolerances {
  float TdM;
  float TD2;
  float Td1;
  float TD1;
};
extern const std::array<PipeTolerances, 5> PIPE_TOL_GROUPS;

// The first pipe row whose size equals the given text exactly, or nullptr.
const PipeRow* find_pipe_row(const alle::Text<6>& size);

// Tolerances of group g (1 to 5); a group outside reads as all 0.
const PipeTolerances& pipe_tolerances(int group);

}  // namespace threadkit
