/*
 * Turns the arguments of a thread lookup into a report, for a single lookup and for a batch of
 * lines. The options are bound to a ThreadOptions, resolve() refuses combinations without a
 * meaningful answer, prepare() and run() build the record and call the library, and the outcome is
 * written as a table or as JSON. A batch splits each line into words, parses them with a fresh set
 * of options and then takes the same path, so both modes apply the same rules. Failures come back
 * as values in a Report, and printing is left to the caller or the batch loop.
 */
#include "thread_command.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_cli.hpp"
#include "host_io.hpp"
#include "host_json.hpp"
#include "host_text.hpp"
#include "thread_texts.hpp"

namespace thread_host {
namespace {

using nlohmann::ordered_json;

std::string kind_name(const std::string& kind) {
  if (kind == "SS") return "stud (SS)";
  if (kind == "DS") return "reduced-shank bolt (DS)";
  return "thread only";
}

// Asks whether the option was on the command line, not what its value is: --pitch 0 has to be
// refused, though 0 is also the value of a pitch not given. The pointers are null until add() has
// run, which counts as not given.
bool given(const CLI::Option* o) { return o != nullptr && o->count() > 0; }

// The options as a lookup request, or why they ask for something the
// library would answer with a number that means nothing.
std::variant<ThreadInput, std::string> resolve(const ThreadOptions& o) {
  ThreadInput in = o.in;
  const bool pipe = !in.pipe.empty();
  if (!o.designation.empty()) {
    const auto d = parse_designation(o.designation);
    if (!d) return fmt::format("\"{}\" is no metric thread such as M16 or M20x1.5", o.designation);
    in.nominal = d->first;
    in.pitch = d->second;
  }
  // M20 --pitch 1.5 means the same as M20x1.5. Giving the pitch both ways is refused even if the
  // two agree.
  if (given(o.pitch_opt)) {
    if (in.pitch) return fmt::format("give the pitch once: {} or --pitch {:g}", o.designation, o.pitch);
    if (!(o.pitch > 0.0f)) return std::string("--pitch must be greater than 0");
    in.pitch = o.pitch;
  }
  in.pipe_kind = o.pipe_kind.empty() ? 'a' : o.pipe_kind[0];
  // Past these tests a given friction value is finite and greater than 0, and both are given or
  // neither is. Later code relies on that and looks at one of the two to know about both.
  const bool head = given(o.mu_head_opt), thread = given(o.mu_thread_opt);
  for (const auto& [set, value, name] : {std::tuple{head, in.mu_head, "--mu-head"},
                                         std::tuple{thread, in.mu_thread, "--mu-thread"}})
    if (set && !(value > 0.0f && std::isfinite(value)))
      return fmt::format("{} must be a friction coefficient greater than 0 (leave it out for no torque data)", name);
  if (head != thread) return std::string("the torque data need both --mu-head and --mu-thread");
  if (given(o.hole_opt) && !(in.hole > 0.0f && std::isfinite(in.hole)))
    return std::string("--hole must be a diameter greater than 0 (leave it out for the chart's hole)");
  // A pipe thread leaves here, so the rules below apply to metric lookups alone. A designation
  // without a pitch, given together with --pipe, is not caught here but in prepare().
  if (pipe) {
    if (in.pitch) return std::string("a pipe thread has the pitch of its table: give no pitch with --pipe");
    if (!in.kind.empty() || !in.parts.empty() || in.metric || in.dimensions_only || given(o.hole_opt))
      return std::string("a pipe thread takes no --kind, --part, --metric, --dimensions-only or --hole");
    return in;
  }
  if (given(o.pipe_kind_opt)) return std::string("--pipe-table belongs to --pipe");
  // M16 passes and M16.5 does not, since trunc gives 16. The diameter may still be missing at this
  // point; prepare() reports that.
  if (in.nominal && *in.nominal != std::trunc(*in.nominal) && !o.nonstandard)
    return fmt::format(
        "M{:g} is no standard diameter: the chart row of M{:g} would be used with the diameter {:g} "
        "(give --nonstandard-diameter to compute it anyway)",
        *in.nominal, std::trunc(*in.nominal), *in.nominal);
  if (head && in.kind.empty())
    return std::string("friction counts only for the torque data of --kind SS or DS");
  if (head && in.dimensions_only) return std::string("--dimensions-only computes no torque data: give no friction");
  return in;
}

// Uses D_NOM and PITCH of the returned record and not of the request, so a pitch that the library
// filled in appears here.
std::string heading(const ThreadInput& in, const THREAD_REC& r) {
  if (!in.pipe.empty())
    return fmt::format("Pipe thread {}\" (table {}): major diameter {:g} mm, pitch {:g} mm", in.pipe,
                       in.pipe_kind == 'b' ? "B" : "A", r.D_NOM, r.PITCH);
  return fmt::format("Thread M{:g} x {:g}, {}", r.D_NOM, r.PITCH,
                     in.parts.empty()   ? kind_name(in.kind)
                     : in.kind.empty() ? fmt::format("{}", fmt::join(in.parts, ", "))
                                       : fmt::format("{}, {}", kind_name(in.kind), fmt::join(in.parts, ", ")));
}

// What the user should know about results that are missing on purpose.
std::vector<std::string> notes(const ThreadInput& in, const std::vector<bool>& done) {
  std::vector<std::string> n;
  const bool torque = is_computed(done, "TORQUE_FACTOR");
  if (!in.pipe.empty() && in.mu_head > 0.0f)
    n.emplace_back(
        "TORQUE_FACTOR of a pipe thread is not shown: the library computes it with the friction diameter "
        "an earlier lookup left");
  else if (in.pipe.empty() && !in.kind.empty() && !in.dimensions_only && !torque)
    n.emplace_back("give --mu-head and --mu-thread for the friction angles and the torque factor");
  return n;
}

}  // namespace

// Binds the options to members of this object, so it has to stay at its address until the app has
// parsed. The stored option pointers belong to `app`, which must still exist when thread_report()
// asks given() about them.
void ThreadOptions::add(CLI::App* app) {
  app->add_option("DESIGNATION", designation, "metric thread: M16, M20x1.5");
  pitch_opt = app->add_option("--pitch", pitch, "pitch, mm (instead of M20x1.5)");
  app->add_flag("--nonstandard-diameter", nonstandard,
                "accept a diameter between the chart's rows (looked up in the row below)");
  app->add_option("--pipe", in.pipe, "pipe thread size: 1/8 ... 6, e.g. \"1 1/4\"");
  pipe_kind_opt =
      app->add_option("--pipe-table", pipe_kind, "pipe thread table a or b")->check(CLI::IsMember({"a", "b"}));
  app->add_option("--kind", in.kind, "SS stud, DS reduced-shank bolt (default: thread only)")
      ->check(CLI::IsMember({"SS", "DS"}));
  app->add_option("--part", in.parts, "part or nut: " + fmt::format("{}", fmt::join(part_names(), ", ")))
      ->delimiter(',');
  app->add_flag("--metric", in.metric, "metric thread limits wanted");
  app->add_flag("--dimensions-only", in.dimensions_only, "no lead, friction and torque results (STATUS 2)");
  mu_head_opt = app->add_option("--mu-head", in.mu_head, "friction coefficient under the head or nut (> 0)");
  mu_thread_opt = app->add_option("--mu-thread", in.mu_thread, "friction coefficient in the thread (> 0)");
  hole_opt = app->add_option("--hole", in.hole, "clearance hole, mm (default: from the chart)");
  app->add_option("--lang", lang, "language of the message: en (default) or de, as the library writes it")
      ->check(CLI::IsMember({"de", "en"}));
  app->add_flag("--json", json, "print the results as JSON (not computed: null)");
}

// Runs resolve(), prepare() and run() in this order and stops at the first message. A usage error
// has an empty text; a library message goes into the text with JSON and into `error` with the
// table.
Report thread_report(const ThreadOptions& o, bool compact) {
  const auto resolved = resolve(o);
  if (const auto* why = std::get_if<std::string>(&resolved)) return {host::kUsage, {}, *why};
  const ThreadInput& in = std::get<ThreadInput>(resolved);
  PreparedThread p = prepare(in);
  if (const auto* why = std::get_if<std::string>(&p)) return {host::kUsage, {}, *why};
  const ThreadOutcome out = run(std::get<THREAD_REC>(p));
  const THREAD_REC& r = out.rec;
  // If the record comes back with another pitch than the one asked for, the results describe a
  // different thread, so they are withheld and a usage error is returned. The comparison is exact:
  // the slightest change counts.
  if (out.result == 0 && in.pitch && r.PITCH != *in.pitch)
    return {host::kUsage, {},
            fmt::format("the {} M{:g} has the pitch {:g} of its table, not {:g}: leave the pitch out",
                        in.parts.empty() ? kind_name(in.kind) : fmt::format("{}", fmt::join(in.parts, ", ")),
                        r.D_NOM, r.PITCH, *in.pitch)};
  // done[i] belongs to fields[i]. The record has some number in each field whether or not it was
  // computed, and this list decides which ones are shown.
  const std::vector<bool> done = computed_results(r, out.result);
  const std::vector<ResultField>& fields = result_fields();
  const std::string msg = out.result != 0 ? host::to_utf8(r.MSG_TEXT) : std::string();
  const int rc = out.result != 0 ? host::kFailed : host::kOk;
  auto standard_of = [&](std::string_view name, std::string (*text)(float), float v) -> ordered_json {
    return is_computed(done, name) ? ordered_json(text(v)) : ordered_json();
  };
  if (o.json) {
    ordered_json j;
    j["RESULT"] = out.result;
    j["MSG_TEXT"] = out.result != 0 ? ordered_json(msg) : ordered_json();
    j["MSG_EN"] = out.result != 0 ? ordered_json(english(msg).text) : ordered_json();
    j["STATUS"] = r.STATUS;
    j["D_NOM"] = host::json_number(r.D_NOM);
    j["PIPE_SIZE"] = host::to_utf8(r.PIPE_SIZE);
    j["KIND"] = host::to_utf8(r.KIND);
    j["PITCH"] = out.result == 0 ? host::json_number(r.PITCH) : ordered_json();
    for (std::size_t i = 0; i < fields.size(); ++i)
      j[fields[i].name] = done[i] ? host::json_number(r.*(fields[i].member)) : ordered_json();
    j["PART"] = standard_of("PART_STD", part_standard, r.PART_STD);
    j["TOOL"] = standard_of("TOOL_STD", tool_standard, r.TOOL_STD);
    if (out.result == 0) j["NOTES"] = notes(in, done);
    // After a failed lookup this is still a full report with an empty `error`. thread_batch relies
    // on that to tell a library message from a line that led to no lookup.
    return {rc, j.dump(compact ? -1 : 2) + "\n", {}};
  }
  if (out.result != 0) return {rc, {}, fmt::format("{} (STATUS {})", in_language(msg, o.lang), r.STATUS)};
  std::string s = heading(in, r) + "\n";
  const bool part = is_computed(done, "PART_STD"), tool = is_computed(done, "TOOL_STD");
  if (part || tool)
    s += fmt::format("  part: {}\n  tool: {}\n", part ? part_standard(r.PART_STD) : "-",
                     tool ? tool_standard(r.TOOL_STD) : "-");
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const ResultField& f = fields[i];
    if (!done[i]) {
      missing.emplace_back(f.name);
      continue;
    }
    const float v = r.*(f.member);
    // Numbers of standards are kept in a float: {:g} prints 4032, where the format for dimensions
    // would print 4032.0000.
    const bool standard = std::string_view(f.name).ends_with("_STD");
    s += fmt::format("    {:<32}{:<23}{:>12}{}{}\n", f.label, f.name,
                     standard ? fmt::format("{:g}", v) : fmt::format("{:.4f}", v), *f.unit ? " " : "", f.unit);
  }
  if (!missing.empty()) s += fmt::format("  not computed by this lookup: {}\n", fmt::join(missing, ", "));
  for (const std::string& n : notes(in, done)) s += fmt::format("  note: {}\n", n);
  return {rc, s, {}};
}

namespace {

// The words of a batch line as a shell splits them: separated by blanks, a
// part in double or single quotes kept together ("1 1/4"). Why not, when a
// quote is not closed.
std::variant<std::vector<std::string>, std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) return out;
    std::string word;
    // Quoted and unquoted pieces that touch form one word: --pipe="1 1/4" becomes the single
    // argument --pipe=1 1/4. An empty pair of quotes gives an empty word, and a backslash has no
    // special meaning.
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      const char c = line[i];
      if (c == '"' || c == '\'') {
        const std::size_t close = line.find(c, i + 1);
        if (close == std::string_view::npos)
          return fmt::format("unclosed quote opened at column {}: {}", i + 1, host::cell_excerpt(line.substr(i)));
        word.append(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        word += c;
        ++i;
      }
    }
    out.push_back(std::move(word));
  }
}

// One line of a batch: its report, or why it is no lookup.
Report batch_line(const std::string& line, bool json, const std::string& lang) {
  auto split = words(line);
  if (const auto* why = std::get_if<std::string>(&split)) return {host::kUsage, {}, *why};
  std::vector<std::string>& args = std::get<std::vector<std::string>>(split);
  std::reverse(args.begin(), args.end());  // as CLI11 takes them
  // App and options are new for each line, so nothing given on one line carries over to the next.
  CLI::App app{"thread"};
  ThreadOptions o;
  o.add(&app);
  o.lang = lang;  // the batch's language, unless the line gives its own
  // CLI11 reports --help by an exception derived from Success, which itself derives from
  // ParseError, so Success has to be caught first. Either way the line becomes a usage error and
  // the batch goes on.
  try {
    app.parse(args);
  } catch (const CLI::Success&) {
    return {host::kUsage, {}, "--help shows no lookup: a line holds the arguments of one threadkit thread"};
  } catch (const CLI::ParseError& e) {
    return {host::kUsage, {}, e.what()};
  }
  // Set after parsing, so it overrides a --json in the line.
  o.json = json;  // the batch's format for every line
  return thread_report(o, true);
}

}  // namespace

int thread_batch(int in, host::Output& out, bool json, const std::string& lang) {
  int status = host::kOk;
  host::LineReader reader(in, false);
  host::LineReader::Record record;
  std::size_t last_line = 0;
  while (!out.failed() && reader.next(record)) {
    const std::string& line = record.text;
    const std::size_t first = line.find_first_not_of(" \t");
    // A line that is too long is reported even if it starts with #, because its status is tested
    // first.
    if (record.status == host::LineReader::Status::kOk && (first == std::string::npos || line[first] == '#')) continue;
    const Report rep = record.status == host::LineReader::Status::kTooLong
                           ? Report{host::kUsage, {}, fmt::format("line longer than {} bytes, not read", host::kMaxLine)}
                           : batch_line(line, json, lang);
    // Usage errors and library messages both turn the status of the batch to kFailed, and later
    // good lines do not reset it.
    if (rep.rc != host::kOk) status = host::kFailed;
    if (json) {
      ordered_json j{{"line", record.line}};
      // An empty text means that the line led to no lookup. Otherwise the text is a JSON object
      // whose members are put after `line`.
      if (rep.text.empty()) j["ERROR"] = host::escape_invalid_utf8(rep.error);
      else j.update(ordered_json::parse(rep.text));
      // The replace handler substitutes invalid UTF-8 instead of throwing, so such bytes do not
      // end the batch.
      out.write(j.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n");
    } else {
      std::string text = fmt::format("line {}: {}\n", record.line, line);
      if (!rep.error.empty()) text += fmt::format("  {}\n", rep.error);
      text += rep.text;
      out.write(text);
    }
    last_line = record.line;
    // Interactive use: a line typed is answered at once.
    if (!reader.ready()) out.flush();
  }
  // last_line is the last line that was answered; skipped blank and comment lines do not move it.
  return host::batch_end("threadkit batch", out, reader, last_line, status);
}

}  // namespace thread_host
