/*
 * Stands between plain request values and the fixed-layout records of the library. For thread
 * lookups a designation is parsed, a request becomes a record, the library is called, and the
 * flags of the returned record tell which result fields carry a meaning. For the flange selection
 * and the bolt-circle check, words become bits, text rows become proposals and result bits become
 * sentences; sizes without a proposal are explained by repeating the selection with checks taken
 * away. The order of the tables matters, since selection rows and result fields are addressed by
 * position.
 */
#include "thread_host.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "host_text.hpp"
#include "thread_texts.hpp"

namespace thread_host {
namespace {

// Accepts a decimal comma as well as a point: "1,5" and "1.5" both give 1.5. The whole string has
// to be used up, so "16a" and an empty string give no value. from_chars does not depend on the
// locale.
std::optional<float> number(std::string s) {
  std::replace(s.begin(), s.end(), ',', '.');
  float v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

struct PartFlag {
  const char* name;
  int32_t THREAD_REC::*flag;
};

// The one list of parts: prepare() searches it, and the names in the help and in the error message
// are drawn from it in this order.
const std::vector<PartFlag>& part_flags() {
  static const std::vector<PartFlag> flags = {
      {"stud", &THREAD_REC::F_STUD},          {"waisted", &THREAD_REC::F_WAISTED},
      {"hex-4014", &THREAD_REC::F_HEX_4014},  {"hex-4017", &THREAD_REC::F_HEX_4017},
      {"cap-4762", &THREAD_REC::F_CAP_4762},  {"set-4026", &THREAD_REC::F_SET_4026},
      {"set-4028", &THREAD_REC::F_SET_4028},  {"nut-4032", &THREAD_REC::F_NUT_4032},
      {"nut-2510", &THREAD_REC::F_NUT_2510},  {"capnut-2510", &THREAD_REC::F_CAPNUT_2510},
  };
  return flags;
}

}  // namespace

std::optional<std::pair<float, std::optional<float>>> parse_designation(const std::string& text) {
  std::string s;
  // Blanks are dropped first, so "M 20 x 1.5" reads like "M20x1.5".
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) s += c;
  if (s.size() < 2 || (s[0] != 'M' && s[0] != 'm')) return std::nullopt;
  s.erase(0, 1);
  // "M20x1.5" gives 20 and 1.5. For "M16" x is npos, so substr takes the whole rest and the pitch
  // stays empty. "M20x" is refused, as the text after the x is no number.
  const std::size_t x = s.find_first_of("xX");
  const std::optional<float> d = number(s.substr(0, x));
  if (!d) return std::nullopt;
  if (x == std::string::npos) return std::pair{*d, std::optional<float>{}};
  const std::optional<float> p = number(s.substr(x + 1));
  if (!p) return std::nullopt;
  return std::pair{*d, p};
}

const std::vector<std::string>& part_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const PartFlag& f : part_flags()) n.emplace_back(f.name);
    return n;
  }();
  return names;
}

// Turns a request into the record for run(), or returns the reason why it cannot. It checks size,
// kind and part names itself and so does not depend on the command line having done so.
PreparedThread prepare(const ThreadInput& in) {
  THREAD_REC r{};
  r.LANG = in.lang;
  host::fill_blanks(r.MSG_TEXT);
  host::fill_blanks(r.PIPE_SIZE);
  host::fill_blanks(r.KIND);
  if (!in.pipe.empty()) {
    if (in.nominal) return std::string("give either a metric designation or --pipe");
    if (in.pipe.size() > sizeof r.PIPE_SIZE) return std::string("a pipe thread size has at most 6 characters");
    host::set_text(r.PIPE_SIZE, in.pipe);
    (in.pipe_kind == 'b' ? r.F_PIPE_B : r.F_PIPE_A) = 1;
  } else {
    if (!in.nominal) return std::string("give a metric designation such as M16 or M20x1.5, or --pipe SIZE");
    r.D_NOM = *in.nominal;
    // 0 stands for no pitch asked for. thread_report() compares the pitch that comes back only
    // when one was given.
    r.PITCH = in.pitch.value_or(0.0f);
  }
  if (!in.kind.empty()) {
    if (in.kind != "SS" && in.kind != "DS") return std::string("--kind is SS (stud) or DS (reduced-shank bolt)");
    host::set_text(r.KIND, in.kind);
  }
  for (const std::string& name : in.parts) {
    bool found = false;
    for (const PartFlag& f : part_flags())
      if (name == f.name) {
        r.*(f.flag) = 1;
        found = true;
      }
    if (!found) return fmt::format("unknown part \"{}\" (parts: {})", name, fmt::join(part_names(), ", "));
  }
  r.F_METRIC = in.metric ? 1 : 0;
  r.STATUS = in.dimensions_only ? 2 : 0;
  r.MU_HEAD = in.mu_head;
  r.MU_THREAD = in.mu_thread;
  r.D_HOLE_IN = in.hole;
  return r;
}

// Takes the record by value and returns the filled copy, so the caller's request stays as it was.
// A result of 0 is success; otherwise MSG_TEXT is read for the reason.
ThreadOutcome run(THREAD_REC rec) {
  const int32_t result = GEWDATEN(&rec);
  return {rec, result};
}

// The position in this table is the index into the vector of computed_results(), and the names are
// the keys used there. A field added here shows as not computed until computed_results() names it,
// and a renamed one has to be renamed there too.
const std::vector<ResultField>& result_fields() {
  static const std::vector<ResultField> f = {
      {"D2_INT_MIN", "pitch diameter, internal, min", "mm", &THREAD_REC::D2_INT_MIN},
      {"D2_INT_MAX", "pitch diameter, internal, max", "mm", &THREAD_REC::D2_INT_MAX},
      {"D1_INT_MIN", "minor diameter, internal, min", "mm", &THREAD_REC::D1_INT_MIN},
      {"D1_INT_MAX", "minor diameter, internal, max", "mm", &THREAD_REC::D1_INT_MAX},
      {"D_EXT_MAX", "major diameter, external, max", "mm", &THREAD_REC::D_EXT_MAX},
      {"D_EXT_MIN", "major diameter, external, min", "mm", &THREAD_REC::D_EXT_MIN},
      {"D2_EXT_MAX", "pitch diameter, external, max", "mm", &THREAD_REC::D2_EXT_MAX},
      {"D2_EXT_MIN", "pitch diameter, external, min", "mm", &THREAD_REC::D2_EXT_MIN},
      {"D3_EXT_MAX", "minor diameter, external, max", "mm", &THREAD_REC::D3_EXT_MAX},
      {"D3_EXT_MIN", "minor diameter, external, min", "mm", &THREAD_REC::D3_EXT_MIN},
      {"D_HOLE", "clearance hole", "mm", &THREAD_REC::D_HOLE},
      {"D_BEARING", "bearing diameter (head or nut)", "mm", &THREAD_REC::D_BEARING},
      {"D_SHANK", "reduced shank diameter", "mm", &THREAD_REC::D_SHANK},
      {"D_FLANK", "mean flank diameter", "mm", &THREAD_REC::D_FLANK},
      {"D_FRICTION", "mean friction diameter", "mm", &THREAD_REC::D_FRICTION},
      {"D_CORE", "core diameter for sizing", "mm", &THREAD_REC::D_CORE},
      {"D_STRESS", "stress diameter", "mm", &THREAD_REC::D_STRESS},
      {"LEAD_ANGLE", "lead angle", "\u00B0", &THREAD_REC::LEAD_ANGLE},
      {"THREAD_FRICTION_ANGLE", "friction angle in the thread", "\u00B0", &THREAD_REC::THREAD_FRICTION_ANGLE},
      {"HEAD_FRICTION_ANGLE", "friction angle under head/nut", "\u00B0", &THREAD_REC::HEAD_FRICTION_ANGLE},
      {"TORQUE_FACTOR", "tightening torque per preload", "mm (N\u00B7mm/N)", &THREAD_REC::TORQUE_FACTOR},
      {"SW", "width across flats", "mm", &THREAD_REC::SW},
      {"PART_STD", "standard of the part", "", &THREAD_REC::PART_STD},
      {"TOOL_STD", "standard of the tool", "", &THREAD_REC::TOOL_STD},
      {"E_CORNERS", "width across corners", "mm", &THREAD_REC::E_CORNERS},
      {"SPANNER_D", "ring spanner head diameter", "mm", &THREAD_REC::SPANNER_D},
      {"SOCKET_D", "socket outer diameter", "mm", &THREAD_REC::SOCKET_D},
      {"BOLT2510_C8", "DIN 2510 bolt, column 8", "mm", &THREAD_REC::BOLT2510_C8},
      {"BOLT2510_C9", "DIN 2510 bolt, column 9", "mm", &THREAD_REC::BOLT2510_C9},
      {"SCREW_IN_LEN", "screw-in length", "mm", &THREAD_REC::SCREW_IN_LEN},
  };
  return f;
}

namespace {
// Returns size() for an unknown name. is_computed() takes that as not computed, but the lambdas in
// computed_results() index with it directly, so they may use only names in the table.
std::size_t result_index(std::string_view name) {
  const std::vector<ResultField>& fields = result_fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (name == fields[i].name) return i;
  return fields.size();
}
}  // namespace

bool is_computed(const std::vector<bool>& computed, std::string_view name) {
  const std::size_t i = result_index(name);
  return i < computed.size() && computed[i];
}

// Works out from the flags, kind, status and friction values of the record which results have a
// meaning. The order of the steps counts, because later ones ask has() what earlier ones have set.
std::vector<bool> computed_results(const THREAD_REC& r, int32_t result) {
  std::vector<bool> done(result_fields().size(), false);
  if (result != 0) return done;
  const auto index = result_index;
  auto set = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) done[index(n)] = true;
  };
  auto has = [&](std::string_view name) { return static_cast<bool>(done[index(name)]); };
  auto flag = [](int32_t f) { return f == 1; };
  const std::initializer_list<std::string_view> limits = {"D2_INT_MIN", "D2_INT_MAX", "D1_INT_MIN", "D1_INT_MAX", "D_EXT_MAX",
                       "D_EXT_MIN",  "D2_EXT_MAX", "D2_EXT_MIN", "D3_EXT_MAX", "D3_EXT_MIN"};
  // Each friction angle needs its own friction value. The torque factor needs both and the
  // friction diameter, so D_FRICTION has to be decided before this is called.
  auto torque = [&] {
    set({"LEAD_ANGLE"});
    if (r.MU_THREAD > 0.0f) set({"THREAD_FRICTION_ANGLE"});
    if (r.MU_HEAD > 0.0f) set({"HEAD_FRICTION_ANGLE"});
    if (r.MU_THREAD > 0.0f && r.MU_HEAD > 0.0f && has("D_FRICTION")) set({"TORQUE_FACTOR"});
  };
  if (flag(r.F_PIPE_A) || flag(r.F_PIPE_B)) {
    set(limits);
    set({"D_FLANK", "D_STRESS", "D_CORE"});
    torque();  // with the friction diameter of an earlier lookup: no torque factor
    return done;
  }
  // KIND is read as exactly two characters. No kind is two blanks, as prepare() leaves it, and not
  // an empty string.
  const std::string_view kind(r.KIND, 2);
  const bool stud = kind == "SS", waisted_kind = kind == "DS", thread_only = kind == "  ";
  const std::initializer_list<std::string_view> tool = {"SW", "SPANNER_D", "SOCKET_D", "TOOL_STD", "D_BEARING", "PART_STD"};
  // The part that chooses the pitch, then the nut.
  if (flag(r.F_STUD)) set({"D_HOLE"});
  else if (flag(r.F_HEX_4014) || flag(r.F_HEX_4017) || flag(r.F_CAP_4762) || flag(r.F_SET_4026) ||
           flag(r.F_SET_4028)) {
    set({"D_HOLE"});
    set(tool);
  } else if (flag(r.F_WAISTED) || waisted_kind || stud) set({"D_HOLE"});
  // For kind SS without parts the hole comes from the chain above and the tool list from here;
  // then follow E_CORNERS because SW is set, the limits, and D_FRICTION because bearing and hole
  // are both there.
  if (flag(r.F_NUT_2510) || flag(r.F_CAPNUT_2510) || flag(r.F_NUT_4032) || waisted_kind ||
      (stud && !flag(r.F_CAP_4762)))
    set(tool);
  if (has("SW")) set({"E_CORNERS"});
  if (stud || thread_only || flag(r.F_METRIC) || flag(r.F_SET_4028) || flag(r.F_SET_4026) ||
      flag(r.F_CAP_4762) || flag(r.F_HEX_4017) || flag(r.F_STUD) || flag(r.F_HEX_4014)) {
    set(limits);
    set({"SCREW_IN_LEN", "D_CORE"});
  }
  if (flag(r.F_WAISTED) || waisted_kind) {
    set(limits);
    set({"D_SHANK", "BOLT2510_C8", "BOLT2510_C9", "D_CORE"});
  }
  // A lookup without a kind ends here, even with a part such as nut-4032: its bearing diameter is
  // set, but friction diameter and torque data are kept for SS and DS.
  if (thread_only) {
    set({"D_FLANK"});
    return done;
  }
  if (has("D_BEARING") && has("D_HOLE")) set({"D_FRICTION"});
  if (r.STATUS == 2 || !(stud || waisted_kind)) return done;
  set({"D_FLANK", "D_STRESS"});
  torque();
  return done;
}

// The number of the standard is kept in a float, so lround brings it to a whole number for the
// switch. An unlisted one is shown by its number.
std::string part_standard(float number) {
  switch (static_cast<int>(std::lround(number))) {
    case 0: return "none";
    case 4032: return "hexagon nut ISO 4032";
    case 2510: return "DIN 2510 (nut or cap nut)";
    case 4014: return "hexagon head bolt ISO 4014";
    case 4017: return "hexagon head screw ISO 4017";
    case 4762: return "hexagon socket head cap screw ISO 4762";
    case 4026: return "hexagon socket set screw, flat point, ISO 4026";
    case 4028: return "hexagon socket set screw, dog point, ISO 4028";
    default: return fmt::format("standard {:g}", number);
  }
}

std::string tool_standard(float number) {
  switch (static_cast<int>(std::lround(number))) {
    case 0: return "none";
    case 838: return "ring spanner DIN 838";
    case 3111: return "combination spanner DIN 3111";
    case 911: return "hexagon key DIN 911";
    default: return fmt::format("standard {:g}", number);
  }
}

std::vector<std::string> rows(const SELECT_REC& rec) {
  std::vector<std::string> out;
  for (const auto& row : rec.ROWS) out.push_back(host::to_utf8(std::string_view(row, sizeof row)));
  return out;
}

std::vector<Proposal> proposals(const SELECT_REC& rec) {
  std::vector<Proposal> out;
  // Counted from 0, the count is read from columns 0 to 2, the diameter from 8 and 9, the pitch
  // from 13 to 16 and the note from 20 on. The reported row number counts from 1.
  for (int k = 0; k < 23; ++k) {
    const std::string_view row(rec.ROWS[k], 80);
    // Neither a row marked FREI nor one still blank from before the call is a proposal.
    if (row.substr(0, 4) == "FREI" || row.find_first_not_of(' ') == std::string_view::npos) continue;
    // from_chars does not skip leading blanks, so " 12" has to become "12" first. In an all-blank
    // field find_first_not_of gives npos, erase empties the string and the number stays 0.
    auto field = [&](std::size_t from, std::size_t len) {
      std::string s(row.substr(from, len));
      s.erase(0, s.find_first_not_of(' '));
      return s;
    };
    Proposal p{k + 1, 0, 0, 0.0, host::to_utf8(row.substr(20, 60))};
    const std::string count = field(0, 3), d = field(8, 2), pitch = field(13, 4);
    std::from_chars(count.data(), count.data() + count.size(), p.count);
    std::from_chars(d.data(), d.data() + d.size(), p.diameter);
    std::from_chars(pitch.data(), pitch.data() + pitch.size(), p.pitch);
    out.push_back(p);
  }
  return out;
}

std::optional<int32_t> method_bits(const std::string& method, const std::vector<std::string>& checks,
                                   std::string& why) {
  uint32_t bits = 0;
  if (method == "area") bits = 1u << 29;
  else if (method == "bit30") bits = 1u << 30;
  else if (method == "bit31") bits = 1u << 31;
  else if (method == "bit28") bits = 1u << 28;
  else {
    why = "--method is area, bit30, bit31 or bit28";
    return std::nullopt;
  }
  // An empty list and a lone none both leave the two lowest bits clear. Next to another check none
  // is a contradiction and is refused.
  for (const std::string& c : checks) {
    if (c == "neighbour") bits |= 1u;
    else if (c == "radial") bits |= 2u;
    else if (c == "none" && checks.size() == 1) continue;
    else {
      why = fmt::format("unknown fit check \"{}\" (neighbour, radial, or none alone)", c);
      return std::nullopt;
    }
  }
  // Bit 31 makes this negative; passed_over() casts it back to unsigned before it masks.
  return static_cast<int32_t>(bits);
}

// The index is tied to the rows of the selection: entry i belongs to row i + 1, so row 3 is M10
// for SS and M20 for DS. The stud list covers the 23 rows that proposals() reads; the other has 16
// entries.
const std::vector<int>& candidate_diameters(std::string_view kind) {
  static const std::vector<int> studs = {6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 27, 30,
                                         33, 36, 39, 42, 45, 48, 52, 56, 60, 64, 68};
  static const std::vector<int> waisted = {12, 16, 20, 24, 27, 30, 33, 36, 39, 42, 45, 48, 52, 56, 64, 72};
  return kind == "DS" ? waisted : studs;
}

namespace {

bool is_free(const SELECT_REC& r, int row) { return std::string_view(r.ROWS[row - 1], 4) == "FREI"; }

// Repeats a selection with other bits and another smallest count. It works on a copy, so the
// caller's record is untouched, and blanks the rows so that nothing of an earlier result is read
// again.
SELECT_REC select_again(SELECT_REC r, uint32_t bits, float n_min) {
  r.METHOD_BITS = static_cast<int32_t>(bits);
  r.N_MIN = n_min;
  for (auto& row : r.ROWS) host::fill_blanks(row);
  GEWWAHL(&r);
  return r;
}

// The row whose count N_MIN ended the search, or 0.
int stop_row(const SELECT_REC& r) {
  // With N_MIN 4 and counts of 12, 8 and 4 in rows 5, 6 and 7 this returns 7.
  for (const Proposal& p : proposals(r))
    if (static_cast<float>(p.count) == r.N_MIN) return p.row;
  return 0;
}

int count_of(const SELECT_REC& r, int row) {
  for (const Proposal& p : proposals(r))
    if (p.row == row) return p.count;
  return 0;
}

}  // namespace

std::vector<PassedOver> passed_over(const SELECT_REC& request, const SELECT_REC& result, std::string_view lang) {
  const std::vector<int>& sizes = candidate_diameters(std::string_view(request.KIND, 2));
  const uint32_t bits = static_cast<uint32_t>(request.METHOD_BITS);
  // 0x80000003 splits into the method 0x80000000 and the checks 3, so either part can be put into
  // a new request alone.
  const uint32_t method = bits & ~3u, checks = bits & 3u;
  const bool area = (bits & (1u << 29)) != 0;
  // The same request without the fit checks; for the area method without the
  // end of the search too (there N_MIN does nothing else), so that every size
  // is tried. The load-case methods start counting at N_MIN and keep it.
  const float n_min = area ? -1.0f : request.N_MIN;
  // This run separates two kinds of failure: a size that was tried and is free here too fails on
  // its count, while one that has a proposal here was rejected by the fit checks.
  const SELECT_REC relaxed = select_again(request, method, n_min);
  const int stopped = stop_row(result), relaxed_stop = area ? 0 : stop_row(relaxed);
  std::vector<PassedOver> out;
  for (int row = 1; row <= static_cast<int>(sizes.size()); ++row) {
    if (!is_free(result, row)) continue;
    const int d = sizes[row - 1];
    // Returns the first explanation that applies, and the order matters. A row after the stopping
    // row is free merely because the search ended, so this has to be ruled out before a free row
    // is put down to count or fit.
    auto reason = [&]() -> std::string {
      if (stopped != 0 && row > stopped)
        return fmt::format("not tried: M{} needs only --n-min {:g} bolts, which ends the search", sizes[stopped - 1],
                           request.N_MIN);
      if (d == 6) return "never proposed: the selection passes 6 mm over";
      // The lookup the selection makes for the size.
      THREAD_REC t{};
      t.LANG = 1;
      host::fill_blanks(t.MSG_TEXT);
      host::fill_blanks(t.PIPE_SIZE);
      std::memcpy(t.KIND, request.KIND, 2);
      t.D_NOM = static_cast<float>(d);
      t.STATUS = 2;
      if (GEWDATEN(&t) != 0) return "no data: " + in_language(host::to_utf8(t.MSG_TEXT), lang);
      if (relaxed_stop != 0 && row > relaxed_stop)
        return fmt::format("the fit checks at the count that carries the loads (not told apart: without them M{} "
                           "needs only --n-min {:g} bolts, which ends the search)",
                           sizes[relaxed_stop - 1], request.N_MIN);
      if (is_free(relaxed, row)) {
        if (area)
          return "count limit: no count from the one the area needs up to 1000 bolts divides the circle into whole "
                 "or half degrees";
        return fmt::format("fit on the circle: the nuts ({:.1f} mm across corners) are wider than the gap between "
                           "neighbouring bolts before the loads are carried, or more than 1000 bolts are needed",
                           t.E_CORNERS);
      }
      // Each requested check is run alone. If the size is free with it, that check rejects it; if
      // each alone lets the size pass, the combination is left as the reason.
      std::vector<std::string> failed;
      for (const auto& [bit, what] :
           {std::pair{1u, "neighbour check: the nut and its spanner or socket do not fit between neighbouring bolts"},
            std::pair{2u, "radial check: the nut and its spanner or socket do not clear the inner diameter"}}) {
        if ((checks & bit) != 0 && is_free(select_again(request, method | bit, n_min), row)) failed.emplace_back(what);
      }
      if (failed.empty()) failed.emplace_back("the neighbour and radial checks together reject it");
      return fmt::format("{} bolts carry the loads, but {}", count_of(relaxed, row), fmt::join(failed, "; "));
    };
    out.push_back({row, d, reason()});
  }
  return out;
}

// The values are neighbour 1, radial 2, chord 4 and tool-c 8, so neighbour,chord gives 5. A name
// given twice changes nothing, and none is an unknown word here.
std::optional<int32_t> check_bits(const std::vector<std::string>& checks, std::string& why) {
  int32_t bits = 0;
  for (const std::string& c : checks) {
    if (c == "neighbour") bits |= 1;
    else if (c == "radial") bits |= 2;
    else if (c == "chord") bits |= 4;
    else if (c == "tool-c") bits |= 8;
    else {
      why = fmt::format("unknown check \"{}\" (neighbour, radial, chord, tool-c)", c);
      return std::nullopt;
    }
  }
  return bits;
}

// Lists the texts of the set bits, so 66 (bits 1 and 6) gives two entries. The list is empty
// exactly when result_bits is 0, which check_command uses as its verdict.
std::vector<Failure> failures(int32_t result_bits) {
  static const std::vector<Failure> words = {
      {1, "a check failed"},
      {6, "neighbour check: the parts on two neighbouring bolts do not fit"},
      {7, "neighbour check: tool B next to the part on the neighbouring bolt does not fit"},
      {8, "neighbour check: tool A next to the part on the neighbouring bolt does not fit"},
      {9, "tool B is 0"},
      {11, "tool A is 0"},
      {13, "radial check: the part does not clear the inner diameter"},
      {14, "radial check: tool B does not clear the inner diameter"},
      {15, "radial check: tool A does not clear the inner diameter"},
      {16, "chord check: the part is wider than the chord"},
      {17, "chord check: tool B is wider than the chord"},
      {18, "chord check: tool B is 0 or less"},
      {19, "chord check: tool A is wider than the chord"},
      {20, "chord check: tool A is 0 or less"},
      {26, "tool-C check: tool C is wider than the chord"},
  };
  std::vector<Failure> out;
  const uint32_t bits = static_cast<uint32_t>(result_bits);
  uint32_t known_bits = 0;
  for (const Failure& w : words) {
    known_bits |= 1u << w.bit;
    if (bits & (1u << w.bit)) out.push_back(w);
  }
  // A set bit without a text is listed by its number after the known ones, so a nonzero result
  // does not look like a pass.
  for (int b = 0; b < 32; ++b)
    if ((bits & (1u << b)) && !(known_bits & (1u << b))) out.push_back({b, fmt::format("bit {}", b)});
  return out;
}

}  // namespace thread_host
