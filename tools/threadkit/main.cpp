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
#include "thread_command.hpp"
#include "thread_host.hpp"

namespace {

using nlohmann::ordered_json;
using namespace thread_host;

// ordered_json keeps keys in the order they were inserted, so the output follows the order of the
// assignments in the callers. The indent of 2 spreads an object over several lines, and dump
// throws if a string is not valid UTF-8.
void print_json(const ordered_json& j) { fmt::print("{}\n", j.dump(2)); }

// Option values of the select command. An option missing from the command line leaves its member
// at the default given here, so these defaults reach the library record as they stand.
struct SelectInput {
  std::string kind, method;
  std::vector<std::string> checks;
  float area = 0, in_use = 0, n_min = 2, bolt_circle = 0, inner = 0, l_ref = 0;
  // Factors start at 1 and forces at 0. Of the strengths, k1a and k2 start at 1, while k1b and k1c
  // start at 0, which the option help defines as no such strength.
  float z1a = 1, f1 = 0, k1a = 1, f2 = 0, z2 = 1, k2 = 1, f3 = 0, z3 = 1, z1b = 1, k1b = 0, z1c = 1, k1c = 0;
  int lang = 1;
};

// The first of the named values that is negative or not a number: sizes,
// forces and strengths of a flange are not.
std::string negative(std::initializer_list<std::pair<const char*, float>> values) {
  // Written as a negated comparison because any comparison with NaN is false, so NaN is reported
  // too. Infinity passes the comparison and is caught by isfinite. The first bad entry in list
  // order wins: with --area -1 and --f1 -5, only --area is named.
  for (const auto& [name, v] : values)
    if (!(v >= 0.0f) || !std::isfinite(v)) return fmt::format("{} must be 0 or more", name);
  // An empty string means every value passed; the callers test for that.
  return {};
}

// Checks the input, fills a SELECT_REC, has GEWWAHL work on it in place and reads the proposals
// back from the same record. Returns 0 with at least one proposal, 1 with none and 2 for unusable
// input, in text and JSON mode alike.
int select_command(const SelectInput& in, bool json) {
  std::string why = negative({{"--area", in.area}, {"--in-use", in.in_use}, {"--n-min", in.n_min},
                              {"--bolt-circle", in.bolt_circle}, {"--inner", in.inner}, {"--l-ref", in.l_ref},
                              {"--f1", in.f1}, {"--f2", in.f2}, {"--f3", in.f3}, {"--k1a", in.k1a},
                              {"--k1b", in.k1b}, {"--k1c", in.k1c}, {"--k2", in.k2}});
  // The default area of 0 passes the test for negative values, so a forgotten --area is only
  // noticed here. The other methods run without it.
  if (why.empty() && in.method == "area" && !(in.area > 0.0f))
    why = "the area method needs the required core cross-section --area, greater than 0";
  if (!why.empty()) {
    fmt::print(stderr, "threadkit select: {}\n", why);
    return 2;
  }
  // Runs before the record is built, so a combination that yields no bits ends with code 2 and
  // GEWWAHL is not called. The string why is passed along to carry the reason.
  const std::optional<int32_t> bits = method_bits(in.method, in.checks, why);
  if (!bits) {
    fmt::print(stderr, "threadkit select: {}\n", why);
    return 2;
  }
  // The braces zero every number, but text fields need blanks instead of zero bytes, hence the
  // separate fills below.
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
  // Must come before the call: a row that GEWWAHL leaves untouched then reads as blanks.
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
  // The parser admits only SS and DS, so anything other than SS is DS here.
  fmt::print("Bolt proposals: {}, method {}{}\n", in.kind == "SS" ? "studs" : "reduced-shank bolts", in.method,
             in.checks.empty() ? "" : fmt::format(", fit checks {}", fmt::join(in.checks, ", ")));
  if (found.empty()) {
    fmt::print("  no size qualifies\n");
    return 1;
  }
  fmt::print("  {:>3}  {:>5}  {:<12} {}\n", "row", "bolts", "thread", "note");
  // Thread size and pitch are joined first so that the column width applies to the whole text:
  // diameter 16 with pitch 2 gives "M16 x 2.00", ten characters padded to twelve.
  for (const Proposal& p : found)
    fmt::print("  {:>3}  {:>5}  {:<12} {}\n", p.row, p.count, fmt::format("M{} x {:.2f}", p.diameter, p.pitch), p.note);
  return 0;
}

// Option values of the check command. The list of checks starts with all four names, and giving
// --checks replaces it instead of adding to it.
struct CheckInput {
  float bolt_circle = 0, corners = 0, tool_a = 0, tool_b = 0, inner = 0, tool_c = 0;
  int bolts = 0;
  std::vector<std::string> checks = {"neighbour", "radial", "chord", "tool-c"};
};

// Same pattern as select_command, with GEWKONTROLLE writing its verdict into RESULT_BITS of the
// record it is given. Returns 0 if no failure is decoded, 1 if there is one and 2 for bad input.
int check_command(const CheckInput& in, bool json) {
  std::string why = negative({{"--corners", in.corners}, {"--tool-a", in.tool_a}, {"--tool-b", in.tool_b},
                              {"--inner", in.inner}, {"--tool-c", in.tool_c}});
  // These two tests overwrite an earlier message, so with several faults the bolt count is
  // reported first, then the bolt circle, then the other sizes.
  if (!(in.bolt_circle > 0.0f) || !std::isfinite(in.bolt_circle)) why = "--bolt-circle must be greater than 0";
  if (in.bolts < 2) why = "a bolt circle has 2 bolts or more (--bolts)";
  if (!why.empty()) {
    fmt::print(stderr, "threadkit check: {}\n", why);
    return 2;
  }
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
  // Text, JSON and exit code all rest on this one decoded list.
  const std::vector<Failure> found = failures(r.RESULT_BITS);
  if (json) {
    ordered_json list = ordered_json::array();
    for (const Failure& f : found) list.push_back({{"bit", f.bit}, {"text", f.text}});
    print_json({{"CHECK_BITS", r.CHECK_BITS}, {"RESULT_BITS", r.RESULT_BITS}, {"failures", list}});
  } else {
    // Straight distance between neighbouring bolt centres, diameter times sin(pi / n): 6 bolts on
    // 100 mm give 100 x 0.5 = 50.00 mm, and 2 bolts give the full diameter. It is only printed,
    // not handed to the library.
    const double chord = in.bolts > 0 ? in.bolt_circle * std::sin(3.14159265358979 / in.bolts) : 0.0;
    fmt::print("Bolt-circle check: {} bolts on {:g} mm (chord {:.2f} mm), checks {}\n", in.bolts, in.bolt_circle, chord,
               fmt::join(in.checks, ", "));
    if (found.empty()) fmt::print("  everything fits (RESULT_BITS 0)\n");
    else {
      fmt::print("  RESULT_BITS {}\n", r.RESULT_BITS);
      // An entry with bit 1 gets no line of its own in the text, but it still counts for the exit
      // code and appears in the JSON list.
      for (const Failure& f : found)
        if (f.bit != 1) fmt::print("  bit {:>2}: {}\n", f.bit, f.text);
    }
  }
  return found.empty() ? 0 : 1;
}

// Declares the options, parses, then runs the chosen subcommand. The options are bound by
// reference to the locals below, so these must stay alive until parsing is done and hold user
// input only after it.
int run_command(int argc, char** argv) {
  CLI::App app{"threadkit: ISO metric and pipe threads, bolts, nuts and tools, bolt proposals for flanges and the "
               "bolt-circle check (library THREADKIT)"};
  // Exactly one subcommand is required, so at most one branch of the dispatch at the end applies.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("threadkit ") + ALLE_VERSION);
  // Shared by the --json flags of batch, select and check; since only one of them can run, they
  // cannot disturb each other.
  bool json = false;

  ThreadOptions thread_opts;
  CLI::App* thread = app.add_subcommand("thread", "dimensions, part, tool and torque data of a thread (GEWDATEN)");
  thread_opts.add(thread);

  std::string batch_file;
  CLI::App* batch = app.add_subcommand(
      "batch", "thread lookups one after the other in one process, one line of `thread` arguments each");
  batch->add_option("FILE", batch_file, "file of lookups, or - for standard input")->required();
  batch->add_flag("--json", json, "one JSON object per line (JSON Lines)");

  SelectInput si;
  CLI::App* select = app.add_subcommand("select", "bolt-size and bolt-count proposals for a flange (GEWWAHL)");
  select->add_option("--kind", si.kind, "SS studs or DS reduced-shank bolts")->required()->check(CLI::IsMember({"SS", "DS"}));
  select->add_option("--method", si.method, "area (required area), bit30, bit31 or bit28 (load cases)")
      ->required()
      ->check(CLI::IsMember({"area", "bit30", "bit31", "bit28"}));
  // The delimiter turns "neighbour,radial" into two entries. The names are not checked at this
  // point; they go to method_bits in select_command.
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

  // A returned value means the run ends here with that exit code; no option value may be used
  // before this line.
  if (const std::optional<int> rc = host::parse(app, argc, argv)) return *rc;

  if (thread->parsed()) {
    const Report rep = thread_report(thread_opts);
    // The text is passed as an argument, not as the format string, so braces in it print
    // unchanged. Report text goes to standard output and the error to standard error, so a report
    // can be piped on its own.
    fmt::print("{}", rep.text);
    if (!rep.error.empty())
      fmt::print(stderr, "{}{}\n", rep.rc == host::kUsage ? "threadkit thread: " : "", rep.error);
    return rep.rc;
  }
  if (batch->parsed()) {
    // Standard input is not opened here and so is not closed either, unlike the file below.
    if (batch_file == "-") return thread_batch(stdin, json);
    std::FILE* f = std::fopen(batch_file.c_str(), "r");
    if (f == nullptr) {
      fmt::print(stderr, "threadkit batch: cannot read {}\n", batch_file);
      return host::kUsage;
    }
    // The result is held in a variable so that the file is closed before returning.
    const int rc = thread_batch(f, json);
    std::fclose(f);
    return rc;
  }
  if (select->parsed()) return select_command(si, json);
  if (check->parsed()) return check_command(ci, json);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  // Called before any command runs, so it is in place ahead of the first output.
  host::report_broken_pipes();
  return host::finish("threadkit", run_command(argc, argv));
}
