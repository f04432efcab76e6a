// threadkit: a command-line host of the THREADKIT library. Thread and part
// dimensions with torque data, bolt-size and bolt-count proposals for a
// flange, and the bolt-circle fit check.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_cli.hpp"
#include "host_text.hpp"
#include "thread_host.hpp"

namespace {

using nlohmann::ordered_json;
using namespace thread_host;

void print_json(const ordered_json& j) { fmt::print("{}\n", j.dump(2)); }

std::string kind_name(const std::string& kind) {
  if (kind == "SS") return "stud (SS)";
  if (kind == "DS") return "reduced-shank bolt (DS)";
  return "thread only";
}

int thread_command(const ThreadInput& in, bool json) {
  PreparedThread p = prepare(in);
  if (const auto* why = std::get_if<std::string>(&p)) {
    fmt::print(stderr, "threadkit thread: {}\n", *why);
    return 2;
  }
  const ThreadOutcome out = run(std::get<THREAD_REC>(p));
  const THREAD_REC& r = out.rec;
  const std::string msg = out.result != 0 ? host::to_utf8(r.MSG_TEXT) : std::string();
  if (json) {
    ordered_json j;
    j["RESULT"] = out.result;
    j["MSG_TEXT"] = out.result != 0 ? ordered_json(msg) : ordered_json();
    j["STATUS"] = r.STATUS;
    j["D_NOM"] = r.D_NOM;
    j["PIPE_SIZE"] = host::to_utf8(r.PIPE_SIZE);
    j["KIND"] = host::to_utf8(r.KIND);
    j["PITCH"] = r.PITCH;
    for (const ResultField& f : result_fields()) j[f.name] = r.*(f.member);
    j["PART"] = part_standard(r.PART_STD);
    j["TOOL"] = tool_standard(r.TOOL_STD);
    print_json(j);
    return out.result != 0 ? 1 : 0;
  }
  if (out.result != 0) {
    fmt::print(stderr, "{} (STATUS {})\n", msg, r.STATUS);
    return 1;
  }
  if (!in.pipe.empty())
    fmt::print("Pipe thread {}\" (table {}): major diameter {:g} mm, pitch {:g} mm\n", in.pipe,
               in.pipe_kind == 'b' ? "B" : "A", r.D_NOM, r.PITCH);
  else
    fmt::print("Thread M{:g} x {:g}, {}\n", r.D_NOM, r.PITCH,
               in.parts.empty() ? kind_name(in.kind)
               : in.kind.empty() ? fmt::format("{}", fmt::join(in.parts, ", "))
                                 : fmt::format("{}, {}", kind_name(in.kind), fmt::join(in.parts, ", ")));
  fmt::print("  part: {}\n  tool: {}\n", part_standard(r.PART_STD), tool_standard(r.TOOL_STD));
  // The lookup sets only the results of the thread and part asked for; the
  // others keep the library's stored value, 0 in a fresh process.
  std::vector<std::string> unset;
  for (const ResultField& f : result_fields()) {
    const float v = r.*(f.member);
    if (v == 0.0f) {
      unset.emplace_back(f.name);
      continue;
    }
    const bool standard = std::string_view(f.name).ends_with("_STD");
    fmt::print("    {:<32}{:<23}{:>12} {}\n", f.label, f.name, standard ? fmt::format("{:g}", v) : fmt::format("{:.4f}", v),
               f.unit);
  }
  if (!unset.empty()) fmt::print("  zero or not set for this thread and part: {}\n", fmt::join(unset, ", "));
  return 0;
}

struct SelectInput {
  std::string kind, method;
  std::vector<std::string> checks;
  float area = 0, in_use = 0, n_min = 2, bolt_circle = 0, inner = 0, l_ref = 0;
  float z1a = 1, f1 = 0, k1a = 1, f2 = 0, z2 = 1, k2 = 1, f3 = 0, z3 = 1, z1b = 1, k1b = 0, z1c = 1, k1c = 0;
  int lang = 1;
};

int select_command(const SelectInput& in, bool json) {
  std::string why;
  const std::optional<int32_t> bits = method_bits(in.method, in.checks, why);
  if (!bits) {
    fmt::print(stderr, "threadkit select: {}\n", why);
    return 2;
  }
  SELECT_REC r{};
  r.LANG = in.lang;
  host::fill_blanks(r.SPARE_TEXT);
  host::set_text(r.KIND, in.kind);
  r.A_REQ = in.area;
  r.D_IN_USE = in.in_use;
  r.N_MIN = in.n_min;
  r.D_BOLT_CIRCLE = in.bolt_circle;
  r.D_INNER = in.inner;
  r.L_REF = in.l_ref;
  r.Z_1A = in.z1a;
  r.F_1 = in.f1;
  r.K_1A = in.k1a;
  r.F_2 = in.f2;
  r.Z_2 = in.z2;
  r.K_2 = in.k2;
  r.F_3 = in.f3;
  r.Z_3 = in.z3;
  r.Z_1B = in.z1b;
  r.K_1B = in.k1b;
  r.Z_1C = in.z1c;
  r.K_1C = in.k1c;
  r.METHOD_BITS = *bits;
  for (auto& row : r.ROWS) host::fill_blanks(row);
  GEWWAHL(&r);
  const std::vector<Proposal> found = proposals(r);
  if (json) {
    ordered_json j;
    j["KIND"] = in.kind;
    j["METHOD_BITS"] = r.METHOD_BITS;
    j["ROWS"] = rows(r);
    ordered_json list = ordered_json::array();
    for (const Proposal& p : found)
      list.push_back({{"row", p.row}, {"count", p.count}, {"diameter", p.diameter}, {"pitch", p.pitch}, {"note", p.note}});
    j["proposals"] = list;
    print_json(j);
    return found.empty() ? 1 : 0;
  }
  fmt::print("Bolt proposals: {}, method {}{}\n", in.kind == "SS" ? "studs" : "reduced-shank bolts", in.method,
             in.checks.empty() ? "" : fmt::format(", fit checks {}", fmt::join(in.checks, ", ")));
  if (found.empty()) {
    fmt::print("  no size qualifies\n");
    return 1;
  }
  fmt::print("  {:>3}  {:>5}  {:<12} {}\n", "row", "bolts", "thread", "note");
  for (const Proposal& p : found)
    fmt::print("  {:>3}  {:>5}  {:<12} {}\n", p.row, p.count, fmt::format("M{} x {:.2f}", p.diameter, p.pitch), p.note);
  return 0;
}

struct CheckInput {
  float bolt_circle = 0, corners = 0, tool_a = 0, tool_b = 0, inner = 0, tool_c = 0;
  int bolts = 0;
  std::vector<std::string> checks = {"neighbour", "radial", "chord", "tool-c"};
};

int check_command(const CheckInput& in, bool json) {
  std::string why;
  const std::optional<int32_t> bits = check_bits(in.checks, why);
  if (!bits) {
    fmt::print(stderr, "threadkit check: {}\n", why);
    return 2;
  }
  CHECK_REC r{};
  r.D_BOLT_CIRCLE = in.bolt_circle;
  r.N_BOLTS = in.bolts;
  r.W_CORNERS = in.corners;
  r.D_TOOL_A = in.tool_a;
  r.D_TOOL_B = in.tool_b;
  r.D_INNER = in.inner;
  r.D_TOOL_C = in.tool_c;
  r.CHECK_BITS = *bits;
  r.RESULT_BITS = 0;
  GEWKONTROLLE(&r);
  const std::vector<Failure> found = failures(r.RESULT_BITS);
  if (json) {
    ordered_json list = ordered_json::array();
    for (const Failure& f : found) list.push_back({{"bit", f.bit}, {"text", f.text}});
    print_json({{"CHECK_BITS", r.CHECK_BITS}, {"RESULT_BITS", r.RESULT_BITS}, {"failures", list}});
  } else {
    const double chord = in.bolts > 0 ? in.bolt_circle * std::sin(3.14159265358979 / in.bolts) : 0.0;
    fmt::print("Bolt-circle check: {} bolts on {:g} mm (chord {:.2f} mm), checks {}\n", in.bolts, in.bolt_circle, chord,
               fmt::join(in.checks, ", "));
    if (found.empty()) fmt::print("  everything fits (RESULT_BITS 0)\n");
    else {
      fmt::print("  RESULT_BITS {}\n", r.RESULT_BITS);
      for (const Failure& f : found)
        if (f.bit != 1) fmt::print("  bit {:>2}: {}\n", f.bit, f.text);
    }
  }
  return found.empty() ? 0 : 1;
}

int run_command(int argc, char** argv) {
  CLI::App app{"threadkit: ISO metric and pipe threads, bolts, nuts and tools, bolt proposals for flanges and the "
               "bolt-circle check (library THREADKIT)"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("threadkit ") + ALLE_VERSION);
  bool json = false;

  ThreadInput ti;
  std::string designation, pipe_kind = "a";
  float pitch = 0;
  CLI::App* thread = app.add_subcommand("thread", "dimensions, part, tool and torque data of a thread (GEWDATEN)");
  thread->add_option("DESIGNATION", designation, "metric thread: M16, M20x1.5");
  CLI::Option* pitch_opt = thread->add_option("--pitch", pitch, "pitch, mm (instead of M20x1.5)");
  thread->add_option("--pipe", ti.pipe, "pipe thread size: 1/8 ... 6, e.g. \"1 1/4\"");
  thread->add_option("--pipe-table", pipe_kind, "pipe thread table a or b")->check(CLI::IsMember({"a", "b"}));
  thread->add_option("--kind", ti.kind, "SS stud, DS reduced-shank bolt (default: thread only)")
      ->check(CLI::IsMember({"SS", "DS"}));
  thread->add_option("--part", ti.parts, "part or nut: " + fmt::format("{}", fmt::join(part_names(), ", ")))
      ->delimiter(',');
  thread->add_flag("--metric", ti.metric, "metric thread limits wanted");
  thread->add_flag("--dimensions-only", ti.dimensions_only, "no lead, friction and torque results (STATUS 2)");
  thread->add_option("--mu-head", ti.mu_head, "friction coefficient under the head or nut");
  thread->add_option("--mu-thread", ti.mu_thread, "friction coefficient in the thread");
  thread->add_option("--hole", ti.hole, "clearance hole, mm (default: from the chart)");
  thread->add_option("--lang", ti.lang, "message text 1 or 2")->check(CLI::IsMember({1, 2}));
  thread->add_flag("--json", json, "print the record's results as JSON");

  SelectInput si;
  CLI::App* select = app.add_subcommand("select", "bolt-size and bolt-count proposals for a flange (GEWWAHL)");
  select->add_option("--kind", si.kind, "SS studs or DS reduced-shank bolts")->required()->check(CLI::IsMember({"SS", "DS"}));
  select->add_option("--method", si.method, "area (required area), bit30, bit31 or bit28 (load cases)")
      ->required()
      ->check(CLI::IsMember({"area", "bit30", "bit31", "bit28"}));
  select->add_option("--check", si.checks, "fit checks: neighbour, radial")->delimiter(',');
  select->add_option("--area", si.area, "required total core cross-section, mm\u00B2 (method area)");
  select->add_option("--n-min", si.n_min, "smallest bolt count; the search stops at a size that needs only this many");
  select->add_option("--bolt-circle", si.bolt_circle, "bolt circle diameter, mm");
  select->add_option("--inner", si.inner, "inner diameter the bolts must clear, mm");
  select->add_option("--in-use", si.in_use, "nominal diameter of the bolts now in use, mm");
  select->add_option("--l-ref", si.l_ref, "reference length of method bit31, mm");
  select->add_option("--f1", si.f1, "bolt force, load case 1");
  select->add_option("--z1a", si.z1a, "factor, load case 1, first strength");
  select->add_option("--k1a", si.k1a, "first strength, load case 1");
  select->add_option("--z1b", si.z1b, "factor, load case 1, second strength");
  select->add_option("--k1b", si.k1b, "second strength, load case 1 (0: none)");
  select->add_option("--z1c", si.z1c, "factor, load case 1, third strength");
  select->add_option("--k1c", si.k1c, "third strength, load case 1 (0: none)");
  select->add_option("--f2", si.f2, "bolt force, load case 2");
  select->add_option("--z2", si.z2, "factor, load case 2");
  select->add_option("--k2", si.k2, "strength, load cases 2 and 3");
  select->add_option("--f3", si.f3, "bolt force, load case 3");
  select->add_option("--z3", si.z3, "factor, load case 3");
  select->add_option("--lang", si.lang, "row list 1 or 2")->check(CLI::IsMember({1, 2}));
  select->add_flag("--json", json, "print the rows and proposals as JSON");

  CheckInput ci;
  CLI::App* check = app.add_subcommand("check", "do nuts and tools fit on the bolt circle? (GEWKONTROLLE)");
  check->add_option("--bolt-circle", ci.bolt_circle, "bolt circle diameter, mm")->required();
  check->add_option("--bolts", ci.bolts, "number of bolts")->required();
  check->add_option("--corners", ci.corners, "outer size of the part on each bolt (width across corners), mm")->required();
  check->add_option("--tool-a", ci.tool_a, "first tool diameter (e.g. socket), mm");
  check->add_option("--tool-b", ci.tool_b, "second tool diameter (e.g. ring spanner), mm");
  check->add_option("--inner", ci.inner, "inner diameter the bolts must clear, mm");
  check->add_option("--tool-c", ci.tool_c, "a further diameter, mm");
  check->add_option("--checks", ci.checks, "neighbour, radial, chord, tool-c (default: all)")->delimiter(',');
  check->add_flag("--json", json, "print the bits as JSON");

  if (const std::optional<int> rc = host::parse(app, argc, argv)) return *rc;

  if (thread->parsed()) {
    if (!designation.empty()) {
      const auto d = parse_designation(designation);
      if (!d) {
        fmt::print(stderr, "threadkit thread: \"{}\" is no metric thread such as M16 or M20x1.5\n", designation);
        return 2;
      }
      ti.nominal = d->first;
      ti.pitch = d->second;
    }
    if (pitch_opt->count()) ti.pitch = pitch;
    ti.pipe_kind = pipe_kind[0];
    return thread_command(ti, json);
  }
  if (select->parsed()) return select_command(si, json);
  if (check->parsed()) return check_command(ci, json);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  host::report_broken_pipes();
  return host::finish("threadkit", run_command(argc, argv));
}
