// vaporcalc: a command-line host of the VAPORCALC library. Water and steam
// states after IFC-67 with the relief-device coefficients, the isentropic
// exponent alone, the IAPWS-IF97 heat capacity, batch runs over CSV files
// and two diagrams as SVG.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "batch.hpp"
#include "charts.hpp"
#include "host_cli.hpp"
#include "host_io.hpp"
#include "host_text.hpp"
#include "steam_host.hpp"
#include "steam_report.hpp"

namespace {

using steam_host::Outcome;
using steam_host::StateInput;

// The options that name a state, shared by `state` and the two charts.
struct StateOptions {
  // Mode and task as numbers: the state's own checks refuse a value that is
  // none (1.5, 2147483648) with the message the other hosts give.
  double t = 0, x = 0, p_gauge = 0, p_abs = 0, v = 0, h = 0, mode = 0, task = 0;
  // Set by add() and null before it. any() and input() read through these pointers, so both need
  // add() and a finished parse first.
  CLI::Option *ot{}, *ox{}, *op{}, *opa{}, *ov{}, *oh{}, *omode{}, *otask{};

  // Binds the fields by reference: CLI11 writes the parsed values straight into this object, so it
  // must stay at its address and alive until parsing is over. run_command() keeps each one as a
  // local beside the app for that reason.
  void add(CLI::App* app) {
    ot = app->add_option("--t", t, "temperature, \u00B0C");
    ox = app->add_option("--x", x, "dryness fraction 0 ... 1 (mode 3: default 1)");
    op = app->add_option("--p-gauge", p_gauge, "gauge pressure, bar (the library adds 1.0 bar: p_abs = p_gauge + 1)");
    opa = app->add_option("--p-abs", p_abs,
                          "absolute pressure, bar, instead of --p-gauge (given as p_gauge = p_abs - 1 bar); "
                          "with --task the driver's own pressure");
    ov = app->add_option("--v", v, "specific volume, m\u00B3/kg");
    oh = app->add_option("--h", h, "specific enthalpy, kJ/kg");
    // type_name() only changes the label shown in the help; the value is still read as a double,
    // so 1.5 gets past the parser and reaches the state's own checks.
    omode = app->add_option("--mode", mode, "force a mode: 1, 2, 3, 4, 5 or 99 (with --p-gauge --h: 99, or 5)")
                ->type_name("INT");
    otask = app->add_option("--task", task,
                            "direct mode: task word of the state driver, a whole number from 1 to 2147483647 "
                            "(with --p-abs)")
                ->type_name("INT");
  }
  // Goes by how often an option was given, not by its value, so `--t 0` counts as a state. chart()
  // uses this to tell a plain diagram from one with a state to mark.
  bool any() const {
    for (const CLI::Option* o : {ot, ox, op, opa, ov, oh, omode, otask})
      if (o->count() > 0) return true;
    return false;
  }
  // Passes on only what was given on the command line. `--x 0` sets in.x to 0, while without --x
  // the field is not touched and the 0 held in this struct never passes for an input.
  StateInput input() const {
    StateInput in;
    if (ot->count()) in.t = t;
    if (ox->count()) in.x = x;
    if (op->count()) in.p_gauge = p_gauge;
    if (opa->count()) in.p_abs = p_abs;
    if (ov->count()) in.v = v;
    if (oh->count()) in.h = h;
    if (omode->count()) in.mode = mode;
    if (otask->count()) in.task = task;
    return in;
  }
};

// ordered_json keeps the keys in the order they were inserted, and the output is indented by 2.
// dump() throws on a string that is not valid UTF-8, so text from the library's records has to be
// converted before it gets here.
void print_json(const nlohmann::ordered_json& j) { fmt::print("{}\n", j.dump(2)); }

// Runs the state; prints the failure in the chosen language. No value when
// the options name no mode.
std::optional<Outcome> compute(const StateOptions& opts, const char* command) {
  // There are two kinds of failure. A string from prepare() is printed here and yields no value,
  // which the callers turn into a usage exit code; a calculation that fails comes back as an
  // Outcome with a non-zero result, and its message is left to the callers.
  steam_host::Prepared p = steam_host::prepare(opts.input());
  if (const auto* why = std::get_if<std::string>(&p)) {
    fmt::print(stderr, "vaporcalc {}: {}\n", command, *why);
    return std::nullopt;
  }
  return steam_host::run(std::get<STEAM_REC>(p));
}

// Returns an exit code, not a bool, so chart() can hand it on as it is. The path "-" means
// standard output.
int write_file(const std::string& path, const std::string& content) {
  if (path == "-") {
    std::fwrite(content.data(), 1, content.size(), stdout);
    return host::write_failed(stdout, "vaporcalc") ? host::kOutput : host::kOk;
  }
  // Opening truncates an existing file, so its old content is gone even if the write then fails.
  // Binary mode keeps the line ends as they are in `content`.
  std::ofstream f(path, std::ios::binary);
  f << content;
  // Closing comes before the test because the stream buffers: an error such as a full disk may
  // show only when the rest is flushed, and close() then sets the fail state that the test reads.
  f.close();
  if (!f) {
    fmt::print(stderr, "vaporcalc: cannot write {}\n", path);
    return host::kOutput;
  }
  return host::kOk;
}

// Used by both chart commands. Only `chart` binds an option to full_range; for `pmc-chart` it
// stays false and is not read.
struct ChartOptions {
  StateOptions state;
  std::string svg_path;
  bool full_range = false;
};

// Computes the state first, draws second and writes last, so a state that is refused or fails
// leaves an existing SVG file untouched. The result is the exit code.
int chart(const ChartOptions& opts, bool json, bool mollier, const std::string& lang) {
  const char* command = mollier ? "chart" : "pmc-chart";
  // The JSON would land in the same stream as the SVG and neither could be parsed. Refused before
  // anything is computed or written.
  if (json && opts.svg_path == "-") {
    fmt::print(stderr, "vaporcalc {}: --json and --svg - both write to standard output\n", command);
    return host::kUsage;
  }
  std::optional<Outcome> state;
  if (opts.state.any()) {
    state = compute(opts.state, command);
    // compute() has already printed the reason, so only the exit code is left to give.
    if (!state) return host::kUsage;
    if (state->result != 0) {
      fmt::print(stderr, "{}\n", steam_host::message(state->rec, lang));
      return host::kFailed;
    }
  }
  // `state` is still empty here when no state option was given; the diagram is then drawn without
  // a mark.
  const steam_host::Chart c = mollier ? steam_host::mollier_svg(state, opts.full_range) : steam_host::pmc_svg(state);
  if (const int rc = write_file(opts.svg_path, c.svg); rc != host::kOk) return rc;
  if (json) {
    nlohmann::ordered_json j{{"svg", opts.svg_path}};
    if (state) j["state"] = steam_host::state_json(*state);
    // Has three values: null when no state was given, true when it was marked, false when it was
    // computed but could not be drawn.
    j["state_marked"] = state ? nlohmann::ordered_json(c.not_drawn.empty()) : nlohmann::ordered_json();
    print_json(j);
  } else if (opts.svg_path != "-") {
    // Left out for "-", where the line would end up behind the SVG in the same stream.
    fmt::print("wrote {}\n", opts.svg_path);
  }
  // The chart is written without the state; the state is the result asked
  // for, so its absence is a failure.
  if (!c.not_drawn.empty()) {
    fmt::print(stderr, "vaporcalc {}: state not marked: {}\n", command, c.not_drawn);
    return host::kFailed;
  }
  return host::kOk;
}

// Declares the subcommands, parses, then runs the one that was chosen. The options are bound to
// the locals of this function, so their values are valid only after host::parse().
int run_command(int argc, char** argv) {
  CLI::App app{"vaporcalc: water and steam properties after IFC-67, relief-device coefficients and the "
               "IAPWS-IF97 heat capacity (library VAPORCALC)"};
  // Exactly one subcommand has to be given. This is why all of them can share `json` and `lang`,
  // and why the order of the parsed() branches below does not matter.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("vaporcalc ") + ALLE_VERSION);
  std::string lang = "en";
  bool json = false;
  auto common = [&](CLI::App* sub, bool with_lang = true) {
    sub->add_flag("--json", json, "print the results as JSON (field names as in the record)");
    if (with_lang) sub->add_option("--lang", lang, "language of messages")->check(CLI::IsMember({"de", "en"}));
  };

  StateOptions state_opts;
  CLI::App* state = app.add_subcommand("state", "a steam state from two given quantities (VAPORCALC)");
  state_opts.add(state);
  common(state);

  // Each subcommand needs a StateOptions of its own: a second add() on the same object would
  // overwrite the option pointers, and count() would then ask the options of the wrong subcommand.
  StateOptions relief_opts;
  double q_m = 0, alpha_w = 0;
  CLI::App* relief = app.add_subcommand(
      "relief", "relief-valve sizing: required flow area A0 = K q_m / (alpha_w p0) with K = PMC and K = PMC_PSI");
  relief_opts.add(relief);
  relief->add_option("--q-m", q_m, "mass flow to discharge, kg/h")->required();
  relief->add_option("--alpha-w", alpha_w, "discharge coefficient of the valve, 0 < alpha_w <= 1")->required();
  relief->footer(
      "A0 in mm\u00B2 and the diameter d0 of a circle of that area in mm, with q_m in\n"
      "kg/h, p0 the absolute pressure in bar and K in mm\u00B2 bar h/kg (the same as\n"
      "A0 = q_m / (psi alpha_w sqrt(2 p0 / v0)) in SI units). The library takes\n"
      "the outflow function psi at a back pressure of 1.0 bar absolute (P_BACK):\n"
      "the areas hold for discharge into the open. The state is given as for\n"
      "state, in modes 1, 2, 3 or 99, which compute the relief coefficients; a\n"
      "state without flow (p0 at or below the back pressure), without\n"
      "coefficients (water) or of saturated water (x = 0) is refused with the\n"
      "reason (exit code 1).");
  common(relief);

  double kt = 0, kp = 0, kx = 1;
  CLI::App* kappa = app.add_subcommand("kappa", "isentropic exponent of a state (B_ISEX1)");
  kappa->add_option("--t", kt, "temperature, \u00B0C")->required();
  kappa->add_option("--p", kp, "absolute pressure, bar")->required();
  kappa->add_option("--x", kx, "dryness fraction")->required();
  common(kappa);

  double cp_p = 0, cp_t = 0;
  CLI::App* cp = app.add_subcommand("cp", "isobaric heat capacity after IAPWS-IF97 (B_CP1)");
  cp->add_option("--p", cp_p, "absolute pressure, bar")->required();
  cp->add_option("--t", cp_t, "temperature, \u00B0C")->required();
  // Without --lang, because this command prints no message from the library's record: its one
  // error text is fixed.
  common(cp, false);

  std::string batch_file;
  steam_host::BatchOptions batch_opts;
  // hardware_concurrency() may return 0 when the number of cores is unknown; max() turns that into
  // 1, so there is at least one computing thread.
  batch_opts.jobs = std::max(1u, std::thread::hardware_concurrency());
  CLI::App* batch = app.add_subcommand(
      "batch",
      "one state per CSV line (header: t, x, p_gauge, p_abs, v, h, mode, task; with q_m and alpha_w sized as by "
      "relief), streamed");
  batch->add_option("FILE", batch_file, "CSV file (comma or semicolon separated), or - for standard input")
      ->required();
  batch->add_option("--jobs", batch_opts.jobs, "computing threads (default: the number of cores)")
      ->check(CLI::Range(1u, 1024u));
  std::string batch_output;
  batch->add_option("--output", batch_output,
                    "write the results to FILE (replaced only when the batch has run to its end) "
                    "instead of standard output");
  std::vector<std::string> keep;
  // The pointer is kept so that the batch branch can ask whether --keep was given. The delimiter
  // splits one argument into several names: `id,comment` gives two entries.
  CLI::Option* keep_opt =
      batch->add_option("--keep", keep,
                        "columns of your own to carry through unread (e.g. id,comment); any other unknown column is "
                        "then an error (default: every unknown column is carried, named on standard error)")
          ->delimiter(',');
  batch->footer(
      "A header cell may give the unit in brackets, as spreadsheets write it:\n"
      "t [\u00B0C], x [-], p_gauge [bar], p_abs [bar], v [m\u00B3/kg], h [kJ/kg],\n"
      "q_m [kg/h], alpha_w [-]; another unit is an error. p_abs stands for\n"
      "p_gauge (p_gauge = p_abs - 1 bar); with task it is the driver's pressure.\n"
      "Columns the tool does not read are written back unchanged, in place.\n"
      "Each result line ends as its input line did (LF or CR LF); a message\n"
      "names the line and the column.");
  common(batch);

  ChartOptions chart_opts, pmc_opts;
  CLI::App* chart_cmd = app.add_subcommand("chart", "h-s (Mollier) diagram as SVG, with a given state marked");
  chart_cmd->add_option("--svg", chart_opts.svg_path, "output file, - for standard output")->required();
  chart_cmd->add_flag("--full-range", chart_opts.full_range,
                      "the whole range down to the liquid (default: the steam region, s 4.2-9.5, h 2000-4000)");
  chart_opts.state.add(chart_cmd);
  common(chart_cmd);
  CLI::App* pmc_cmd =
      app.add_subcommand("pmc-chart", "pressure-medium coefficient diagram as SVG, with a given state marked");
  pmc_cmd->add_option("--svg", pmc_opts.svg_path, "output file, - for standard output")->required();
  pmc_opts.state.add(pmc_cmd);
  common(pmc_cmd);

  // A value means the run ends here with it as the exit code. Past this line the options hold what
  // the user gave.
  if (const std::optional<int> rc = host::parse(app, argc, argv)) return *rc;

  if (state->parsed()) {
    const std::optional<Outcome> out = compute(state_opts, "state");
    if (!out) return 2;
    // Printed before the result is tested, so with --json a failed state also gives its record on
    // standard output. The message on standard error is then left out, and the exit code is 1
    // either way.
    if (json) print_json(steam_host::state_json(*out));
    if (out->result != 0) {
      if (!json) fmt::print(stderr, "{}\n", steam_host::message(out->rec, lang));
      return 1;
    }
    if (!json) fmt::print("{}", steam_host::state_table(*out));
    return 0;
  }

  if (relief->parsed()) {
    // An empty string means the input is accepted. The check comes before compute(), so a refused
    // q_m or alpha_w ends as a usage error without a state being calculated.
    if (const std::string why = steam_host::relief_input_error(relief_opts.input(), q_m, alpha_w); !why.empty()) {
      fmt::print(stderr, "vaporcalc relief: {}\n", why);
      return host::kUsage;
    }
    const std::optional<Outcome> out = compute(relief_opts, "relief");
    if (!out) return host::kUsage;
    if (out->result != 0) {
      // The library's message: nothing sized.
      steam_host::Relief none;
      // Only the two inputs are copied, so the JSON of a failed state can still show what was
      // asked for.
      none.q_m = q_m;
      none.alpha_w = alpha_w;
      if (json) print_json(steam_host::relief_json(*out, none));
      else fmt::print(stderr, "{}\n", steam_host::message(out->rec, lang));
      return host::kFailed;
    }
    const steam_host::Relief sized = steam_host::size_relief(*out, q_m, alpha_w);
    if (json) print_json(steam_host::relief_json(*out, sized));
    else fmt::print("{}", steam_host::relief_table(*out, sized));
    // The state itself is good here but no area could be given. The table or JSON has already been
    // printed; the reason follows on standard error unless --json is set, and the exit code
    // reports the failure.
    if (!sized.refused.empty()) {
      if (!json) fmt::print(stderr, "vaporcalc relief: {}\n", sized.refused);
      return host::kFailed;
    }
    return host::kOk;
  }

  if (kappa->parsed()) {
    ISEX_REC r{};
    host::fill_blanks(r.MSG_DE);
    host::fill_blanks(r.MSG_EN);
    r.T = kt;
    r.P = kp;
    r.X = kx;
    // NaN marks "no value": if the call leaves KAPPA unset, the JSON shows null instead of a 0
    // that would look like a result.
    r.KAPPA = std::numeric_limits<double>::quiet_NaN();
    const int32_t result = B_ISEX1(&r);
    if (json) {
      // Pairs that begin with a string become one JSON object. The messages are null when the
      // result is 0, and otherwise go through to_utf8() because dump() accepts nothing but UTF-8.
      print_json({{"RESULT", result},
                  {"MSG_DE", result ? nlohmann::ordered_json(host::to_utf8(r.MSG_DE)) : nlohmann::ordered_json()},
                  {"MSG_EN", result ? nlohmann::ordered_json(host::to_utf8(r.MSG_EN)) : nlohmann::ordered_json()},
                  {"T", r.T},
                  {"P", r.P},
                  {"X", r.X},
                  {"KAPPA", std::isnan(r.KAPPA) ? nlohmann::ordered_json() : nlohmann::ordered_json(r.KAPPA)}});
    } else if (result != 0) {
      // The parser admits only "de" and "en" for --lang, so anything but "de" is English here.
      fmt::print(stderr, "{}\n", host::to_utf8(lang == "de" ? r.MSG_DE : r.MSG_EN));
    } else {
      // Echoes the values from the command line, while the JSON above shows the record's fields as
      // they stand after the call.
      fmt::print("Isentropic exponent (B_ISEX1)\n  given: T = {:g} \u00B0C, p = {:g} bar abs, x = {:g}\n", kt, kp, kx);
      fmt::print("    {:<34}{:<9}{:>14.5f}\n", "isentropic exponent \u03BA", "KAPPA", r.KAPPA);
    }
    return result != 0 ? 1 : 0;
  }

  if (cp->parsed()) {
    CP_REC r{};
    r.P = cp_p;
    r.T = cp_t;
    // With NaN as the start value, a CP the call does not set fails the isfinite() test below and
    // is reported like a state outside the range.
    r.CP = std::numeric_limits<double>::quiet_NaN();
    const int32_t result = B_CP1(&r);
    // The library answers a state outside its range with 0.
    const bool in_range = std::isfinite(r.CP) && r.CP != 0.0;
    if (json) {
      print_json({{"RESULT", result}, {"P", r.P}, {"T", r.T}, {"CP", in_range ? nlohmann::ordered_json(r.CP) : nlohmann::ordered_json()}});
    } else if (!in_range) {
      fmt::print(stderr, "p = {:g} bar abs, T = {:g} \u00B0C lies outside the range of the IAPWS-IF97 heat capacity\n",
                 cp_p, cp_t);
    } else {
      fmt::print("Isobaric heat capacity after IAPWS-IF97 (B_CP1)\n  given: p = {:g} bar abs, T = {:g} \u00B0C\n", cp_p,
                 cp_t);
      fmt::print("    {:<34}{:<9}{:>14.6f} kJ/(kg K)\n", "isobaric heat capacity", "CP", r.CP);
    }
    // The exit code follows CP and not RESULT, which is only passed on in the JSON.
    return in_range ? 0 : 1;
  }

  if (batch->parsed()) {
    batch_opts.lang = lang;
    batch_opts.json = json;
    // batch_opts.keep stays without a value unless --keep was given; that is what separates "carry
    // every unknown column" from "carry only these".
    if (keep_opt->count() > 0) {
      // The names are brought to the form in which the header's names are compared, so `--keep
      // My-Id` becomes my_id and matches a column written My_ID.
      for (std::string& k : keep) k = steam_host::column_key(std::move(k));
      batch_opts.keep = keep;
    }
    // The bar goes to a terminal on standard error, and only when the results
    // do not go to a terminal too, where it would draw over them.
    batch_opts.progress =
        isatty(STDERR_FILENO) != 0 && (!batch_output.empty() || isatty(STDOUT_FILENO) == 0);
    // The lambda holds batch_opts by reference, so language, format, kept columns and progress all
    // have to be set before this call. host::run_batch() supplies the descriptor and the output,
    // and its return value is the exit code.
    return host::run_batch("vaporcalc", "vaporcalc batch", batch_file, batch_output,
                           [&](int fd, host::Output& out) { return steam_host::run_batch(fd, out, batch_opts); });
  }

  // The bool picks the diagram: true for Mollier, false for the pressure-medium coefficient.
  if (chart_cmd->parsed()) return chart(chart_opts, json, true, lang);
  if (pmc_cmd->parsed()) return chart(pmc_opts, json, false, lang);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  // Stands before the command so that it is in force when the first output is written.
  host::report_broken_pipes();
  // The command runs to its end inside guarded() before finish() is called, since its value is
  // finish()'s argument. What finish() returns is the exit code of the process, so a new command
  // should return its code and not call exit().
  return host::finish("vaporcalc", host::guarded("vaporcalc", [&] { return run_command(argc, argv); }));
}
