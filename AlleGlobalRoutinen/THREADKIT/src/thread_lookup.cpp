#include "thread_lookup.hpp"

#include "part_kind.hpp"
#include "part_tables.hpp"
#include "single_precision.hpp"
#include "table_row.hpp"
#include "thread_evaluations.hpp"
#include "thread_tables.hpp"

namespace threadkit {
namespace {

constexpr float kMinDiameter = 5.0f;
constexpr float kMaxDiameter = 1000.0f;
constexpr float kCornersPerFlat = 1.1547f;  // width across corners / width across flats

bool selected(std::int32_t flag) { return flag == 1; }


void fail(LookupArgs& a, std::string_view msg_1, std::string_view msg_2) {
  alle::assign(a.MSG_1, msg_1);
  alle::assign(a.MSG_2, msg_2);
}
void fail(LookupArgs& a, std::string_view msg) { fail(a, msg, msg); }
void fail(LookupArgs& a, std::string_view msg, std::int32_t status) {
  fail(a, msg, msg);
  a.STATUS = status;
}

// The checks in their order; true when the request passes them all. The
// first failing check writes its message (and status) and ends the lookup.
bool passes_checks(LookupArgs& a, const ChartRow* row, float pitch) {
  if (row == nullptr) {
    fail(a, msg::kThread, kStatusNotProvided);
    return false;
  }
  const PartColumns& p = row->parts;
  const bool thread_only = is_thread_only(a.KIND);
  if (selected(a.F_STUD) && p.stud_pitch == 0.0f) {
    fail(a, msg::kStud);
  } else if (selected(a.F_WAISTED) && p.waisted_pitch == 0.0f) {
    fail(a, msg::kWaisted);
  } else if (selected(a.F_NUT_2510) && p.nut2510_spanner_row == 0) {
    fail(a, msg::kNut2510);
  } else if (selected(a.F_CAPNUT_2510) && p.capnut2510_spanner_row == 0) {
    fail(a, msg::kCapnut2510_1, msg::kCapnut2510_2);
  } else if (selected(a.F_HEX_4014) && p.hex4014.pitch == 0.0f) {
    fail(a, msg::kHex4014);
  } else if (is_stud(a.KIND) && p.stud_pitch == 0.0f) {
    fail(a, msg::kStud);
  } else if (is_waisted(a.KIND) && p.waisted_pitch == 0.0f) {
    fail(a, msg::kWaisted);
  } else if (selected(a.F_HEX_4017) && p.hex4017.pitch == 0.0f) {
    fail(a, msg::kHex4017);
  } else if (selected(a.F_CAP_4762) && p.cap4762.pitch == 0.0f) {
    fail(a, msg::kCap4762);
  } else if (selected(a.F_SET_4026) && p.set4026.pitch == 0.0f) {
    fail(a, msg::kSet4026);
  } else if (selected(a.F_SET_4028) && p.set4028.pitch == 0.0f) {
    fail(a, msg::kSet4028);
  } else if (selected(a.F_NUT_4032) && p.nut4032_row == 0) {
    // No nut data for this diameter: rejected like the other parts.
    fail(a, msg::kNut4032);
  } else if (thread_only && pitch == 0.0f && row->coarse_cell() == nullptr) {
    fail(a, msg::kNoCoarse, kStatusPitch);
  } else if (thread_only && pitch > 0.0f && !is_known_pitch(pitch)) {
    fail(a, msg::kPitch, kStatusPitch);
  } else if (thread_only && pitch > 0.0f && row->cell_for(pitch) == nullptr) {
    // Only the pitch cells the diameter has count; a neighbouring cell's
    // tolerance character is no pitch of this diameter.
    fail(a, msg::kPitchForThread, kStatusPitch);
  } else {
    return true;
  }
  return false;
}

// The thread profile chosen by the part-and-pitch branches.
struct Profile {
  float pitch;
  int series;
  int tol_row;
};

struct Choice {
  bool found;
  Profile profile;
};

Choice part_pitch(const ChartRow& row, float pitch) {
  const PitchCell* cell = row.cell_for(pitch);
  if (cell == nullptr) return {false, {}};
  return {true, {pitch, 1, cell->tol_row}};
}

void read_tool(LookupResults& r, int spanner_row) {
  const SpannerRow& tool = table_row(SPANNER_TABLE, spanner_row);
  r.SW = tool.SW;
  r.SPANNER_D = tool.head_d;
  r.SOCKET_D = tool.socket_d;
  r.TOOL_STD = tool.standard;
}

void read_bearing(LookupResults& r, const BearingRow& part) {
  r.D_BEARING = part.bearing_d;
  r.PART_STD = part.standard;
}

void set_hole(const LookupArgs& a, const ChartRow& row, LookupResults& r) {
  r.D_HOLE = a.D_HOLE_IN != 0.0f ? a.D_HOLE_IN : a.D_NOM + row.parts.hole_allowance;
}

// A part with its own pitch and, when it has one, its clearance hole.
Choice part_with_hole(const LookupArgs& a, const ChartRow& row, float pitch, LookupResults& r) {
  set_hole(a, row, r);
  return part_pitch(row, pitch);
}

// A part whose table gives its bearing diameter, tightened with the tool of
// its spanner row.
Choice part_with_tool(const ChartRow& row, const PartRef& part, const BearingRow& data,
                      LookupResults& r) {
  read_tool(r, part.tool_row);
  read_bearing(r, data);
  return part_pitch(row, part.pitch);
}

// The part-and-pitch branches: the first that applies chooses pitch, series
// and tolerance row and writes the part's data.
Choice choose_part_and_pitch(const LookupArgs& a, const ChartRow& row, LookupResults& r) {
  const PartColumns& p = row.parts;
  if (selected(a.F_STUD)) return part_with_hole(a, row, p.stud_pitch, r);
  if (selected(a.F_HEX_4014)) {
    set_hole(a, row, r);
    return part_with_tool(row, p.hex4014, table_row(HEX_4014_TABLE, p.hex4014.table_row), r);
  }
  if (selected(a.F_HEX_4017)) {
    set_hole(a, row, r);
    return part_with_tool(row, p.hex4017, table_row(HEX_4017_TABLE, p.hex4017.table_row), r);
  }
  if (selected(a.F_CAP_4762)) {
    read_tool(r, p.cap4762.tool_row);
    const CapScrewRow& cap = table_row(CAP_4762_TABLE, p.cap4762.table_row);
    r.D_BEARING = cap.head_d;
    r.PART_STD = cap.standard;
    r.SOCKET_D = cap.counterbore_1;
    r.SPANNER_D = cap.counterbore_2;
    return part_with_hole(a, row, p.cap4762.pitch, r);
  }
  // Set screws sit in a threaded hole: no clearance hole.
  if (selected(a.F_SET_4026)) {
    r.D_HOLE = 0.0f;
    return part_with_tool(row, p.set4026, table_row(SET_4026_TABLE, p.set4026.table_row), r);
  }
  if (selected(a.F_SET_4028)) {
    r.D_HOLE = 0.0f;
    return part_with_tool(row, p.set4028, table_row(SET_4028_TABLE, p.set4028.table_row), r);
  }
  if (selected(a.F_WAISTED) || is_waisted(a.KIND)) return part_with_hole(a, row, p.waisted_pitch, r);
  if (is_stud(a.KIND)) return part_with_hole(a, row, p.stud_pitch, r);
  if (is_thread_only(a.KIND) && r.PITCH == 0.0f) {
    const PitchCell* cell = row.coarse_cell();
    if (cell == nullptr) return {false, {}};
    return {true, {cell->pitch, 1, cell->tol_row}};
  }
  if (is_thread_only(a.KIND) && r.PITCH > 0.0f) {
    const PitchCell* cell = row.cell_for(r.PITCH);
    if (cell == nullptr) return {false, {}};
    return {true, {r.PITCH, cell->series, cell->tol_row}};
  }
  return {false, {}};
}

// The nut branches: a nut overwrites what a bolt branch wrote.
void choose_nut(const LookupArgs& a, const ChartRow& row, LookupResults& r) {
  const PartColumns& p = row.parts;
  const auto nut_2510 = [&] {
    read_tool(r, p.nut2510_spanner_row);
    read_bearing(r, table_row(NUT_2510_TABLE, p.nut2510_row));
  };
  const auto nut_4032 = [&] {
    read_tool(r, p.nut_spanner_row);
    read_bearing(r, table_row(NUT_4032_TABLE, p.nut4032_row));
  };
  if (selected(a.F_NUT_2510)) {
    nut_2510();
  } else if (selected(a.F_CAPNUT_2510)) {
    read_tool(r, p.capnut2510_spanner_row);
    read_bearing(r, table_row(CAPNUT_2510_TABLE, p.nut2510_row));
  } else if (selected(a.F_NUT_4032)) {
    nut_4032();
  } else if (is_waisted(a.KIND)) {
    nut_2510();
  } else if (is_stud(a.KIND) && !selected(a.F_CAP_4762)) {
    nut_4032();
  }
}

// Mean flank diameter from the major diameter of the external thread and
// the minor diameter of the internal thread.
float flank_diameter(const LookupResults& r) {
  return ((r.D_EXT_MAX + r.D_EXT_MIN) * 0.5f + (r.D1_INT_MAX + r.D1_INT_MIN) * 0.5f) / 2.0f;
}

float degrees(float radians) { return radians * 360.0f / (2.0f * kPi); }

// Lead angle, friction angles and tightening torque per unit preload of a
// 60 degree thread (flank half-angle 30 degrees, entering as tan(2 pi/12)).
void torque_step(const LookupArgs& a, LookupResults& r) {
  const float phi = atan_f(r.PITCH / (kPi * r.D_FLANK));
  const float tan_half_angle = tan_f(2.0f * kPi / 12.0f);
  const float cos_phi = cos_f(phi);
  const float rho_thread = atan_f(
      a.MU_THREAD * sqrt_f(1.0f + tan_half_angle * tan_half_angle * cos_phi * cos_phi));
  const float rho_head = atan_f(a.MU_HEAD);
  r.TORQUE_FACTOR =
      (r.D_FLANK / 2.0f) * tan_f(phi + rho_thread) + (r.D_FRICTION / 2.0f) * tan_f(rho_head);
  r.LEAD_ANGLE = degrees(phi);
  r.THREAD_FRICTION_ANGLE = degrees(rho_thread);
  r.HEAD_FRICTION_ANGLE = degrees(rho_head);
}

void pipe_path(LookupArgs& a, LookupResults& r) {
  const PipeRow* row = find_pipe_row(a.PIPE_SIZE);
  if (row == nullptr) {
    fail(a, msg::kPipe, kStatusNotProvided);
    return;
  }
  const PipeTolerances& tol = pipe_tolerances(row->group);
  a.D_NOM = row->D;
  r.PITCH = row->P;
  const float D2 = row->D2;
  const float D1 = row->D1;
  r.D_EXT_MAX = row->D;
  r.D_EXT_MIN = row->D - tol.TdM;
  r.D2_EXT_MAX = D2;
  r.D2_EXT_MIN = D2 - tol.TD2;
  r.D3_EXT_MAX = D1;
  r.D3_EXT_MIN = D1 - tol.Td1;
  r.D2_INT_MAX = D2 + tol.TD2;
  r.D2_INT_MIN = D2;
  r.D1_INT_MAX = D1 + tol.TD1;
  r.D1_INT_MIN = D1;
  r.D_FLANK = flank_diameter(r);
  r.D_STRESS = (r.D3_EXT_MIN + r.D2_EXT_MIN) / 2.0f;
  r.D_CORE = r.D3_EXT_MIN;
  torque_step(a, r);
}

void metric_path(LookupArgs& a, LookupResults& r) {
  alle::blank(a.PIPE_SIZE);
  // Written so that a NaN diameter fails the range test too.
  if (!(a.D_NOM >= kMinDiameter && a.D_NOM <= kMaxDiameter)) {
    fail(a, msg::kRange, kStatusNotProvided);
    return;
  }
  const int d_int = static_cast<int>(a.D_NOM);
  const ChartRow* row = chart_row(d_int);
  if (!passes_checks(a, row, r.PITCH)) return;

  const bool thread_only = is_thread_only(a.KIND);
  const bool stud = is_stud(a.KIND);
  const bool waisted = is_waisted(a.KIND) || selected(a.F_WAISTED);

  // Every request that passed the checks has a branch, except a KIND that
  // is none of "SS", "DS" and blanks without a part flag (or a pitch that is
  // neither 0 nor positive): nothing would choose its pitch and tolerances.
  LookupResults out = r;
  const Choice choice = choose_part_and_pitch(a, *row, out);
  if (!choice.found) {
    fail(a, thread_only ? msg::kPitch : msg::kKind, kStatusPitch);
    return;
  }
  r = out;
  const Profile& profile = choice.profile;
  r.PITCH = profile.pitch;

  choose_nut(a, *row, r);

  r.E_CORNERS = kCornersPerFlat * r.SW;
  const SeriesOffsets offsets = SERIES_CONSTANTS(profile.series, r.PITCH);
  const float d2 = a.D_NOM - offsets.d_minus_d2;
  const float d3 = a.D_NOM - offsets.d_minus_d3;
  const float D1 = a.D_NOM - offsets.d_minus_D1;
  const TolRow& tol = tol_row(profile.tol_row);

  if (stud || thread_only || selected(a.F_METRIC) || selected(a.F_SET_4028) ||
      selected(a.F_SET_4026) || selected(a.F_CAP_4762) || selected(a.F_HEX_4017) ||
      selected(a.F_STUD) || selected(a.F_HEX_4014)) {
    r.SCREW_IN_LEN = SCREW_IN_LENGTHS(d_int);
    r.D2_INT_MAX = tol.TD2 + d2;
    r.D2_INT_MIN = d2;
    r.D1_INT_MAX = tol.TD1 + D1;
    r.D1_INT_MIN = D1;
    r.D_EXT_MAX = a.D_NOM - tol.es;
    r.D_EXT_MIN = a.D_NOM - tol.es_Td;
    r.D2_EXT_MAX = d2 - tol.es;
    r.D2_EXT_MIN = d2 - tol.es_Td2;
    r.D3_EXT_MAX = d3 - tol.es;
    r.D3_EXT_MIN = d3 - tol.d3_deduction;
    r.D_CORE = r.D3_EXT_MIN;
  }

  if (waisted) {
    r.D2_INT_MAX = tol.TD2 + d2;
    r.D2_INT_MIN = d2;
    r.D1_INT_MAX = tol.TD1 + D1;
    r.D1_INT_MIN = D1;
    const WaistedBoltRow& bolt = table_row(BOLT_2510_TABLE, row->parts.bolt2510_row);
    r.D_EXT_MAX = bolt.d_max;
    r.D_EXT_MIN = bolt.d_min;
    r.D2_EXT_MAX = bolt.d2_max;
    r.D2_EXT_MIN = bolt.d2_min;
    r.D3_EXT_MAX = bolt.d3_max;
    r.D3_EXT_MIN = bolt.d3_min;
    r.D_SHANK = bolt.shank_d;
    r.BOLT2510_C8 = bolt.c8;
    r.BOLT2510_C9 = bolt.c9;
    r.D_CORE = r.D_SHANK;
  }

  if (!thread_only) r.D_FRICTION = (r.D_BEARING + r.D_HOLE) / 2.0f;
  if (thread_only) {
    r.D_FLANK = flank_diameter(r);
    return;
  }
  if (a.STATUS == kStatusDimensionsOnly) return;

  r.D_FLANK = flank_diameter(r);
  if (is_waisted(a.KIND)) {
    r.D_CORE = r.D_SHANK;
    r.D_STRESS = r.D_SHANK;
  } else if (stud) {
    r.D_CORE = r.D3_EXT_MIN;
    r.D_STRESS = (r.D3_EXT_MIN + r.D2_EXT_MIN) / 2.0f;
  }
  torque_step(a, r);
}

}  // namespace

void MASSTABELLE(LookupArgs& args, LookupResults& results) {
  count_evaluation(Evaluation::lookup);
  alle::blank(args.MSG_1);
  alle::blank(args.MSG_2);
  if (selected(args.F_PIPE_A) || selected(args.F_PIPE_B)) {
    pipe_path(args, results);
  } else {
    metric_path(args, results);
  }
}

}  // namespace threadkit
