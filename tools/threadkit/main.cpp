// threadkit: a command-line host of the THREADKIT library. Thread and part
// dimensions with torque data, bolt-size and bolt-count proposals for a
// flange, and the bolt-circle fit check.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "host_cli.hpp"
#include "host_io.hpp"
#include "host_text.hpp"
#include "thread_command.hpp"
#include "thread_host.hpp"
#include "thread_texts.hpp"

namespace {

using nlohmann::ordered_json;
using namespace thread_host;

// dump() uses nlohmann's strict handler here, which throws on bytes that are not UTF-8. Text taken
// from a library record therefore has to pass through host::to_utf8 before it goes into the JSON.
void print_json(const ordered_json& j) { fmt::print("{}\n", j.dump(2)); }

// The members are bound to the options of `select`, and CLI11 writes a member when its option is
// given, so the initial values are the defaults. k1a and k2 start at 1 so that F / K has a divisor
// when only a force is given.
struct SelectInput {
  std::string kind, method;
  std::vector<std::string> checks;
  float area = 0, in_use = 0, n_min = 2, bolt_circle = 0, inner = 0, l_ref = 0;
  float z1a = 1, f1 = 0, k1a = 1, f2 = 0, z2 = 1, k2 = 1, f3 = 0, z3 = 1, z1b = 1, k1b = 0, z1c = 1, k1c = 0;
  std::string lang = "en";
  // Set by the callback of `select` during parsing. The default checks are filled in only while
  // this is false.
  bool checks_given = false;
};

// The first of the named values that is negative or not a number: sizes,
// forces and strengths of a flange are not.
std::string negative(std::initializer_list<std::pair<const char*, float>> values) {
  // Written as !(v >= 0) because a comparison with NaN is false, so NaN is caught together with
  // the negative numbers; isfinite then catches infinity. The first bad value in list order names
  // the option in the message.
  for (const auto& [name, v] : values)
    if (!(v >= 0.0f) || !std::isfinite(v)) return fmt::format("{} must be 0 or more", name);
  return {};
}

// Checks the input, fills one SELECT_REC, lets GEWWAHL write its rows into it and decodes these
// with proposals() and passed_over(). Returns 2 for input it refuses, 1 when no size qualifies and
// 0 otherwise, the same for JSON and table.
int select_command(const SelectInput& in, bool json) {
  std::string why = negative({{"--area", in.area}, {"--in-use", in.in_use}, {"--n-min", in.n_min},
                              {"--bolt-circle", in.bolt_circle}, {"--inner", in.inner}, {"--l-ref", in.l_ref},
                              {"--f1", in.f1}, {"--f2", in.f2}, {"--f3", in.f3}, {"--k1a", in.k1a},
                              {"--k1b", in.k1b}, {"--k1c", in.k1c}, {"--k2", in.k2}});
  // From here on a test runs only while `why` is empty, so the first complaint is the one the user
  // sees.
  if (why.empty() && in.method == "area" && !(in.area > 0.0f))
    why = "the area method needs the required core cross-section --area, greater than 0";
  if (why.empty() && in.method != "area" && !(in.bolt_circle > 0.0f))
    why = "the load-case methods need --bolt-circle: the count grows only while the nuts fit on the circle";
  if (!why.empty()) {
    fmt::print(stderr, "threadkit select: {}\n", why);
    return 2;
  }
  // On a given bolt circle the proposals are checked for fit unless --check none.
  std::vector<std::string> checks = in.checks;
  // With `--bolt-circle 200` and no --check this leads to the low bits 1 + 2 = 3 in METHOD_BITS.
  // Without a bolt circle the list stays empty and no check bit is set.
  if (!in.checks_given && in.bolt_circle > 0.0f) checks = {"neighbour", "radial"};
  std::optional<int32_t> bits = method_bits(in.method, checks, why);
  // A fit check on no circle rejects every size.
  if (bits && (*bits & 3) != 0 && !(in.bolt_circle > 0.0f)) {
    why = "the fit checks need --bolt-circle (or --check none)";
    bits.reset();
  }
  if (!bits) {
    fmt::print(stderr, "threadkit select: {}\n", why);
    return 2;
  }
  // Numbers start at 0. The text fields are filled with blanks separately, as the decoding code
  // tests for blanks and not for zero bytes.
  SELECT_REC r{};
  r.LANG = 1;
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
  // The method may be bit 31, so the signed number can be negative: bit31 with both fit checks is
  // 0x80000003, printed in the JSON as -2147483645.
  r.METHOD_BITS = *bits;
  // proposals() skips a row that is all blanks. A row left at zero bytes would not count as blank
  // and would be read as a proposal with a count of 0.
  for (auto& row : r.ROWS) host::fill_blanks(row);
  // Copied before the call, because GEWWAHL works on r in place. passed_over() needs the request
  // as it was asked, to repeat it with other bits, and the result next to it.
  const SELECT_REC request = r;
  GEWWAHL(&r);
  const std::vector<Proposal> found = proposals(r);
  const std::vector<PassedOver> stopped = passed_over(request, r, in.lang);
  if (json) {
    ordered_json j;
    j["KIND"] = in.kind;
    j["METHOD_BITS"] = r.METHOD_BITS;
    j["ROWS"] = rows(r);
    ordered_json list = ordered_json::array();
    // `note` keeps the library's wording whatever --lang says and `note_en` is its English form,
    // so a program reading the JSON need not know the language setting.
    for (const Proposal& p : found)
      list.push_back({{"row", p.row}, {"count", p.count}, {"diameter", p.diameter}, {"pitch", p.pitch},
                      {"note", p.note}, {"note_en", english(p.note).text}});
    j["proposals"] = list;
    ordered_json passed = ordered_json::array();
    for (const PassedOver& p : stopped)
      passed.push_back({{"row", p.row}, {"diameter", p.diameter}, {"reason", p.reason}});
    j["passed_over"] = passed;
    print_json(j);
    return found.empty() ? 1 : 0;
  }
  // --kind admits SS and DS alone, so anything but SS is DS here. The bits decide whether fit
  // checks are named, because the list itself may hold the word none.
  fmt::print("Bolt proposals: {}, method {}{}\n", in.kind == "SS" ? "studs" : "reduced-shank bolts", in.method,
             (*bits & 3) == 0 ? std::string(", no fit checks")
                              : fmt::format(", fit checks {}", fmt::join(checks, ", ")));
  if (found.empty()) {
    fmt::print("  no size qualifies:\n");
    for (const PassedOver& p : stopped) fmt::print("    M{:<3} {}\n", p.diameter, p.reason);
    return 1;
  }
  fmt::print("  {:>3}  {:>5}  {:<12} {}\n", "row", "bolts", "thread", "note");
  for (const Proposal& p : found) {
    std::string line = fmt::format("  {:>3}  {:>5}  {:<12} {}", p.row, p.count,
                                   fmt::format("M{} x {:.2f}", p.diameter, p.pitch), in_language(p.note, in.lang));
    // A proposal without a note ends in padding: `M16 x 2.00` is 10 characters in a column of 12,
    // followed by a blank. Everything after the last printed character is cut.
    line.erase(line.find_last_not_of(' ') + 1);
    fmt::print("{}\n", line);
  }
  return 0;
}

struct CheckInput {
  float bolt_circle = 0, corners = 0, tool_a = 0, tool_b = 0, inner = 0, tool_c = 0;
  // A double holds each 32-bit integer exactly, so the limit 2147483647 can be compared without
  // rounding; a float could not do that.
  double bolts = 0;  // a number, checked to be a whole one as the binding checks it
  // Names given with --checks replace this list as a whole; they are not added to it.
  std::vector<std::string> checks = {"neighbour", "radial", "chord", "tool-c"};
};

// Returns 2 for refused input, 0 when RESULT_BITS is 0 and 1 when a check failed. The verdict
// comes from GEWKONTROLLE; this function checks the input, fills the record and puts the bits into
// words.
int check_command(const CheckInput& in, bool json) {
  std::string why = negative({{"--corners", in.corners}, {"--tool-a", in.tool_a}, {"--tool-b", in.tool_b},
                              {"--inner", in.inner}, {"--tool-c", in.tool_c}});
  // Unlike in select_command these tests overwrite `why`, so of several bad values the last one
  // tested is reported: the bolt count before the bolt circle, and that before the other sizes.
  if (!(in.bolt_circle > 0.0f) || !std::isfinite(in.bolt_circle)) why = "--bolt-circle must be greater than 0";
  // NaN fails the range test, and trunc rejects fractions: 1 is out of range, 2.5 differs from 2.
  // This also keeps the cast to int32_t below within range.
  if (!(in.bolts >= 2 && in.bolts <= 2147483647.0) || in.bolts != std::trunc(in.bolts))
    why = "--bolts is the number of bolts: a whole number from 2 to 2147483647";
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
  r.N_BOLTS = static_cast<int32_t>(in.bolts);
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
    // The chord is computed for the heading only and takes no part in the verdict. With 6 bolts on
    // 100 mm it is 100 x sin(30 deg) = 50.00 mm, with 2 bolts the full diameter.
    const double chord = in.bolt_circle * std::sin(3.14159265358979 / in.bolts);
    fmt::print("Bolt-circle check: {} bolts on {:g} mm (chord {:.2f} mm), checks {}\n", static_cast<int32_t>(in.bolts), in.bolt_circle, chord,
               fmt::join(in.checks, ", "));
    if (found.empty()) fmt::print("  everything fits (RESULT_BITS 0)\n");
    else {
      fmt::print("  RESULT_BITS {}\n", r.RESULT_BITS);
      // Bit 1 only says that some check failed, which the lines of the other bits tell in detail.
      // The JSON list keeps it.
      for (const Failure& f : found)
        if (f.bit != 1) fmt::print("  bit {:>2}: {}\n", f.bit, f.text);
    }
  }
  return found.empty() ? 0 : 1;
}

// Declares the subcommands, parses, then dispatches on the one that was parsed. The options are
// bound by reference to local variables, which have to stay in place until host::parse has
// returned.
int run_command(int argc, char** argv) {
  CLI::App app{"threadkit: ISO metric and pipe threads, bolts, nuts and tools, bolt proposals for flanges and the "
               "bolt-circle check (library THREADKIT)"};
  // Exactly one subcommand per run. This is also what lets `batch`, `select` and `check` share the
  // one variable `json`.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("threadkit ") + ALLE_VERSION);
  bool json = false;

  // `thread` keeps its own json and lang in here, because a batch builds the same options anew for
  // each line.
  ThreadOptions thread_opts;
  CLI::App* thread = app.add_subcommand("thread", "dimensions, part, tool and torque data of a thread (GEWDATEN)");
  thread_opts.add(thread);

  std::string batch_file;
  CLI::App* batch = app.add_subcommand(
      "batch", "thread lookups one after the other in one process, one line of `thread` arguments each");
  batch->add_option("FILE", batch_file, "file of lookups, or - for standard input")->required();
  batch->add_flag("--json", json, "one JSON object per line (JSON Lines)");
  std::string batch_lang = "en";
  batch->add_option("--lang", batch_lang, "language of the messages: en (default) or de; a line may give its own")
      ->check(CLI::IsMember({"de", "en"}));
  std::string batch_output;
  batch->add_option("--output", batch_output,
                    "write the results to FILE (replaced only when the batch has run to its end) "
                    "instead of standard output");

  SelectInput si;
  CLI::App* select = app.add_subcommand("select", "bolt-size and bolt-count proposals for a flange (GEWWAHL)");
  select->add_option("--kind", si.kind, "SS studs (sizes M8 ... M64) or DS reduced-shank bolts (M12 ... M72)")
      ->required()
      ->check(CLI::IsMember({"SS", "DS"}));
  select->add_option("--method", si.method,
                     "how the bolt count is found: area (from --area) or the load-case methods bit30, bit31, bit28 "
                     "(from the forces and strengths; see below)")
      ->required()
      ->check(CLI::IsMember({"area", "bit30", "bit31", "bit28"}));
  CLI::Option* check_opt =
      select
          ->add_option("--check", si.checks,
                       "fit checks of each proposal: neighbour (nut with spanner or socket between neighbouring "
                       "bolts), radial (nut with spanner or socket inside the bolt circle, clear of --inner), or none; "
                       "default with --bolt-circle: neighbour,radial, else none")
          ->delimiter(',');
  select->add_option("--area", si.area, "required total core cross-section of all bolts, mm\u00B2 (method area)");
  select->add_option("--n-min", si.n_min,
                     "smallest bolt count (default 2); a size that needs only this many ends the search");
  select->add_option("--bolt-circle", si.bolt_circle,
                     "bolt circle diameter, mm (the load-case methods need it; turns the fit checks on)");
  select->add_option("--inner", si.inner, "inner diameter the nuts and tools must clear, mm (radial check)");
  select->add_option("--in-use", si.in_use, "nominal diameter of the bolts now in use, mm (its row is noted)");
  select->add_option("--l-ref", si.l_ref,
                     "reference length, mm (bit31: no allowance c for DS bolts of 2 x diameter <= l_ref)");
  select->add_option("--f1", si.f1, "load case 1: bolt force of all bolts together, N (0: no load case 1)");
  select->add_option("--k1a", si.k1a, "load case 1: first strength value, N/mm\u00B2 (default 1)");
  select->add_option("--z1a", si.z1a, "load case 1: factor of the first strength (default 1)");
  select->add_option("--k1b", si.k1b, "load case 1: second strength value, N/mm\u00B2 (bit30 only; 0: none)");
  select->add_option("--z1b", si.z1b, "load case 1: factor of the second strength (default 1)");
  select->add_option("--k1c", si.k1c, "load case 1: third strength value, N/mm\u00B2 (bit30 only; 0: none)");
  select->add_option("--z1c", si.z1c, "load case 1: factor of the third strength (default 1)");
  select->add_option("--f2", si.f2, "load case 2: bolt force of all bolts together, N (0: no load case 2)");
  select->add_option("--k2", si.k2, "load cases 2 and 3: strength value, N/mm\u00B2 (default 1)");
  select->add_option("--z2", si.z2, "load case 2: factor (default 1)");
  select->add_option("--f3", si.f3, "load case 3: bolt force of all bolts together, N (0: no load case 3)");
  select->add_option("--z3", si.z3, "load case 3: factor (default 1)");
  select->add_option("--lang", si.lang, "language of the notes: en (default) or de, as the library writes them")
      ->check(CLI::IsMember({"de", "en"}));
  select->add_flag("--json", json, "print the rows, proposals and passed-over sizes as JSON");
  select->footer(
      "Sizes are tried from the smallest up. Each gets the smallest even count n\n"
      "from --n-min that carries the loads, raised until the bolts divide the\n"
      "circle into whole or half degrees (at most 1000 bolts).\n"
      "Methods:\n"
      "  area   n from the required total core cross-section: the even count\n"
      "         whose core cross-sections (pi/4 d_core^2 each) reach --area.\n"
      "  bit30, bit31, bit28: the load-case methods\n"
      "         from n = --n-min up in steps of 2, while the nuts fit on the\n"
      "         chord of --bolt-circle, until the size's core diameter d_core\n"
      "         reaches r = max(r1, r2, r3), each r_i = Z sqrt(F / (n K)) mm:\n"
      "         load case 1: r1 from --f1 with --k1a, --z1a, and an allowance c;\n"
      "         load case 2: r2 from --f2 with --k2, --z2;\n"
      "         load case 3: r3 from --f3 with --k2, --z3.\n"
      "         A load case with a force of 0 requires nothing. The three cases\n"
      "         are three states of the flange, each a force against a strength\n"
      "         value (for example operating, assembly and test).\n"
      "  bit30  c = 3 mm up to M24, 5 - 0.1 d3 mm below M48, 1 mm from M48;\n"
      "         case 1 the largest of its strengths (--k1b, --k1c when not 0);\n"
      "         case 3 with at least 1.1 x --f1; DS bolts 0.9 r.\n"
      "  bit31  c from r0 = Z1a sqrt(F1 / (n K1a)): 3 mm for r0 <= 20,\n"
      "         (65 - r0) / 15 mm below 50, 1 mm from 50; none for DS bolts\n"
      "         with 2 x diameter <= --l-ref.\n"
      "  bit28  as bit31, never an allowance for DS bolts.\n"
      "Forces and strengths enter only as F / K, an area in mm\u00B2: N and N/mm\u00B2,\n"
      "or any units of that ratio. When no size qualifies, each size is listed\n"
      "with the rule that stopped it (--json: passed_over, always).");
  // CLI11 runs this callback as part of parsing, so the flag is set before select_command reads it
  // below.
  select->callback([&] { si.checks_given = check_opt->count() > 0; });

  CheckInput ci;
  CLI::App* check = app.add_subcommand("check", "do nuts and tools fit on the bolt circle? (GEWKONTROLLE)");
  check->add_option("--bolt-circle", ci.bolt_circle, "bolt circle diameter, mm")->required();
  // The member is a double, which CLI11 would show as FLOAT. The help says INT, and a fraction is
  // refused in check_command with its own message.
  check->add_option("--bolts", ci.bolts, "number of bolts on the circle (2 or more)")->required()->type_name("INT");
  check->add_option("--corners", ci.corners,
                    "outer size of the part on each bolt (nut or head: width across corners), mm")
      ->required();
  check->add_option("--tool-a", ci.tool_a, "tool A: outer diameter of the first tool (e.g. the socket), mm");
  check->add_option("--tool-b", ci.tool_b, "tool B: outer diameter of the second tool (e.g. the ring spanner), mm");
  check->add_option("--inner", ci.inner, "inner diameter the parts and tools must clear, mm (radial check)");
  check->add_option("--tool-c", ci.tool_c, "diameter C of a further part or tool, mm (tool-c check)");
  check->add_option("--checks", ci.checks, "which checks run: neighbour, radial, chord, tool-c (default: all)")
      ->delimiter(',');
  check->add_flag("--json", json, "print the bits as JSON");
  check->footer(
      "The chord between neighbouring bolts is s = bolt circle x sin(180 deg /\n"
      "bolts); two sizes A and B fit side by side when A/2 + B/2 < s.\n"
      "Checks:\n"
      "  neighbour  the part next to the part on the neighbouring bolt, then\n"
      "             tool B and tool A next to it (up to the first that does not\n"
      "             fit); a tool of 0 is reported as missing.\n"
      "  radial     the part, tool B and tool A, each half its size, within\n"
      "             (bolt circle - inner) / 2.\n"
      "  chord      the part, tool B and tool A, each narrower than the chord.\n"
      "  tool-c     diameter C narrower than the chord.\n"
      "Each failure is a bit of RESULT_BITS (bit 1 for any), listed in words.");

  if (const std::optional<int> rc = host::parse(app, argc, argv)) return *rc;

  if (thread->parsed()) {
    const Report rep = thread_report(thread_opts);
    // With --json a library message is part of the text and `error` is empty. With the table it
    // goes to standard error as it stands; only a usage error gets the prefix.
    fmt::print("{}", rep.text);
    if (!rep.error.empty())
      fmt::print(stderr, "{}{}\n", rep.rc == host::kUsage ? "threadkit thread: " : "", rep.error);
    return rep.rc;
  }
  if (batch->parsed()) {
    // run_batch gets the two file names; the lambda is the work it does on the opened input and
    // output.
    return host::run_batch("threadkit", "threadkit batch", batch_file, batch_output,
                           [&](int fd, host::Output& out) { return thread_batch(fd, out, json, batch_lang); });
  }
  if (select->parsed()) return select_command(si, json);
  if (check->parsed()) return check_command(ci, json);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  host::report_broken_pipes();
  // The code from run_command passes through guarded and then finish before it becomes the exit
  // status.
  return host::finish("threadkit", host::guarded("threadkit", [&] { return run_command(argc, argv); }));
}
