#include "batch.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "host_cli.hpp"
#include "host_io.hpp"
#include "host_json.hpp"
#include "host_text.hpp"
#include "steam_report.hpp"

namespace steam_host {

std::string column_key(std::string name) {
  for (char& c : name) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

namespace {

// --- Reading CSV as spreadsheets and scripts write it ----------------------

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The cells of a record: separated by `sep`, a cell in double quotes may hold
// the separator and doubled quotes; blanks around a cell do not count.
std::vector<std::string> split(std::string_view record, char sep) {
  std::vector<std::string> cells;
  std::size_t i = 0;
  for (;;) {
    while (i < record.size() && (record[i] == ' ' || record[i] == '\t')) ++i;
    std::string cell;
    if (i < record.size() && record[i] == '"') {
      for (++i; i < record.size(); ++i) {
        if (record[i] == '"') {
          if (i + 1 < record.size() && record[i + 1] == '"') {
            cell += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          cell += record[i];
        }
      }
      // Anything after the closing quote up to the separator belongs to the cell.
      const std::size_t next = record.find(sep, i);
      cell += trim(record.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
      i = next;
    } else {
      const std::size_t next = record.find(sep, i);
      cell = trim(record.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
      i = next;
    }
    cells.push_back(std::move(cell));
    if (i == std::string_view::npos) break;
    ++i;
  }
  return cells;
}

// A number as a user writes it: a leading "+" is allowed; with semicolons as
// separators the decimal separator may be a comma.
std::optional<double> parse_number(std::string cell, bool decimal_comma) {
  if (decimal_comma) std::replace(cell.begin(), cell.end(), ',', '.');
  std::string_view s = cell;
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// The columns the tool reads: the option names of `vaporcalc state` and of
// `vaporcalc relief`, with the units a header may give in brackets
// ("p_gauge [bar]"; the first is the one the tool names).
struct KnownColumn {
  std::string_view name;
  std::vector<std::string_view> units;  // none: the column takes no unit
};
const std::vector<KnownColumn>& known_columns() {
  static const std::vector<KnownColumn> columns = {
      {"t", {"\u00B0C", "degC"}},
      {"x", {"-", "1", "kg/kg", ""}},
      {"p_gauge", {"bar", "bar g", "barg", "bar(g)"}},
      {"p_abs", {"bar", "bar abs", "bara", "bar(a)"}},
      {"v", {"m\u00B3/kg", "m3/kg"}},
      {"h", {"kJ/kg"}},
      {"mode", {}},
      {"task", {}},
      {"q_m", {"kg/h"}},
      {"alpha_w", {"-", "1", ""}},
  };
  return columns;
}
constexpr std::string_view kColumnList = "t, x, p_gauge, p_abs, v, h, mode, task, q_m, alpha_w";

// --- One line ------------------------------------------------------------

struct Column {
  std::string name;  // the column the tool reads (t, ..., alpha_w), or empty: carried through unread
  std::string text;  // the header cell as it came
};

struct Format {
  std::vector<Column> columns;
  char sep = ',';
  bool decimal_comma = false;
  std::string lang;
  bool json = false;
  bool relief = false;  // q_m and alpha_w given: each state is sized
  bool header_crlf = false;
};

// What one line asks for: a state, and with q_m and alpha_w its sizing.
struct LineInput {
  StateInput state;
  double q_m = 0, alpha_w = 0;
};

// Where a message of one line points: "line 4", "line 4, column 2 (t)".
std::string at(std::size_t line, std::size_t column = 0, std::string_view name = {}) {
  if (column == 0) return fmt::format("line {}", line);
  return fmt::format("line {}, column {} ({})", line, column, name);
}

// Fills `in` from one line; returns an error text for a bad cell.
std::string read_line(const Format& fmt, const std::vector<std::string>& cells, std::size_t line, LineInput& in) {
  if (cells.size() > fmt.columns.size())
    return fmt::format("{}: {} cells, the header names {}", at(line), cells.size(), fmt.columns.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string& n = fmt.columns[i].name;
    if (cells[i].empty() || n.empty()) continue;
    const std::optional<double> v = parse_number(cells[i], fmt.decimal_comma);
    if (!v) return fmt::format("{}: not a number: \"{}\"", at(line, i + 1, n), host::cell_excerpt(cells[i]));
    if (n == "t") in.state.t = v;
    else if (n == "x") in.state.x = v;
    else if (n == "p_gauge") in.state.p_gauge = v;
    else if (n == "p_abs") in.state.p_abs = v;
    else if (n == "v") in.state.v = v;
    else if (n == "h") in.state.h = v;
    else if (n == "q_m") in.q_m = *v;
    else if (n == "alpha_w") in.alpha_w = *v;
    else {  // mode, task: checked as every host checks them
      const std::string why = n == "mode" ? mode_error(*v) : task_error(*v);
      if (!why.empty()) return fmt::format("{}: {}", at(line, i + 1, n), as_columns(why));
      (n == "mode" ? in.state.mode : in.state.task) = v;
    }
  }
  return {};
}

// The state columns of the header that are empty on this line, for a line
// that names no state: "t, x".
std::string empty_columns(const Format& fmt, const std::vector<std::string>& cells) {
  std::vector<std::string> empty;
  for (std::size_t i = 0; i < fmt.columns.size(); ++i) {
    const std::string& n = fmt.columns[i].name;
    if (!n.empty() && n != "q_m" && n != "alpha_w" && (i >= cells.size() || cells[i].empty())) empty.push_back(n);
  }
  return fmt::format("{}", fmt::join(empty, ", "));
}

std::string csv_cell(const std::string& text, char sep) {
  if (text.find_first_of(std::string{sep, '"', '\n', '\r'}) == std::string::npos) return text;
  std::string q = "\"";
  for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string number_cell(const Outcome& o, const NumberField& f, bool decimal_comma) {
  std::string s = shortest_text(o.rec, f);
  if (decimal_comma) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// The relief results of a line of a batch with q_m and alpha_w.
constexpr std::string_view kReliefColumns[] = {"P_BACK", "A0_PMC", "D0_PMC", "A0_PMC_PSI", "D0_PMC_PSI"};

std::string csv_header(const Format& fmt) {
  std::vector<std::string> cols = {"line"};
  for (const Column& c : fmt.columns) cols.push_back(csv_cell(c.text, fmt.sep));
  cols.insert(cols.end(), {"RESULT", "MODE", "PHASE_TEXT", "PHASE_NO", "REGION_TEXT", "WET_TEXT"});
  for (const NumberField& f : number_fields()) cols.emplace_back(f.name);
  if (fmt.relief) cols.insert(cols.end(), std::begin(kReliefColumns), std::end(kReliefColumns));
  cols.emplace_back("MESSAGE");
  return fmt::format("{}{}", fmt::join(cols, std::string(1, fmt.sep)), fmt.header_crlf ? "\r\n" : "\n");
}

struct Line {
  std::size_t number;
  std::string text;
  host::LineReader::Status status = host::LineReader::Status::kOk;
  bool crlf = false;  // the line ended with CR LF: so does its result
};

// Why a record could not be read as a line of cells, or nothing.
std::string unreadable(const Line& line) {
  switch (line.status) {
    case host::LineReader::Status::kTooLong:
      return fmt::format("line longer than {} bytes, not read", host::kMaxLine);
    case host::LineReader::Status::kUnclosedQuote:
      return fmt::format(
          "unclosed quote opened in line {} (a quoted cell must close within {} bytes and before the end of "
          "the input)",
          line.number, host::kMaxLine);
    default: return {};
  }
}

// Computes one line and appends its output; true when it failed.
bool compute_line(const Format& fmt, const Line& line, std::string& out) {
  const std::vector<std::string> cells =
      line.status == host::LineReader::Status::kTooLong ? std::vector<std::string>{} : split(line.text, fmt.sep);
  LineInput in;
  std::string error = unreadable(line);
  if (error.empty()) error = read_line(fmt, cells, line.number, in);
  if (error.empty() && fmt.relief) {
    if (const std::string why = relief_input_error(in.state, in.q_m, in.alpha_w); !why.empty())
      error = fmt::format("{}: {}", at(line.number), as_columns(why));
  }
  std::optional<Outcome> outcome;
  if (error.empty()) {
    Prepared p = prepare(in.state);
    if (auto* why = std::get_if<std::string>(&p)) {
      const std::string empty = empty_columns(fmt, cells);
      error = fmt::format("{}: {}{}", at(line.number), as_columns(*why),
                          empty.empty() ? std::string() : fmt::format(" (empty on this line: {})", empty));
    } else {
      outcome = run(std::get<STEAM_REC>(p));
    }
  }
  if (outcome && outcome->result != 0) error = message(outcome->rec, fmt.lang);
  std::optional<Relief> sized;
  if (outcome && outcome->result == 0 && fmt.relief) {
    sized = size_relief(*outcome, in.q_m, in.alpha_w);
    if (!sized->refused.empty()) error = fmt::format("{}: {}", at(line.number), sized->refused);
  }
  const char* eol = line.crlf ? "\r\n" : "\n";
  if (fmt.json) {
    nlohmann::ordered_json j{{"line", line.number}};
    nlohmann::ordered_json carried = nlohmann::ordered_json::object();
    for (std::size_t c = 0; c < fmt.columns.size(); ++c)
      if (fmt.columns[c].name.empty())
        carried[host::escape_invalid_utf8(fmt.columns[c].text)] =
            host::escape_invalid_utf8(c < cells.size() ? cells[c] : std::string());
    if (!carried.empty()) j["columns"] = carried;
    if (outcome) j.update(sized ? relief_json(*outcome, *sized) : state_json(*outcome));
    else j["ERROR"] = host::escape_invalid_utf8(error);
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out += eol;
    return !error.empty();
  }
  const std::string sep(1, fmt.sep);
  std::vector<std::string> row = {std::to_string(line.number)};
  for (std::size_t c = 0; c < fmt.columns.size(); ++c)
    row.push_back(c < cells.size() ? csv_cell(cells[c], fmt.sep) : "");
  if (outcome) {
    const STEAM_REC& r = outcome->rec;
    row.push_back(std::to_string(outcome->result));
    row.push_back(fmt::format("{}", r.MODE));
    row.push_back(csv_cell(host::to_utf8(r.PHASE_TEXT), fmt.sep));
    row.push_back(host::is_blank(r.PHASE_TEXT, 12) ? "" : std::to_string(r.PHASE_NO));
    row.push_back(csv_cell(host::to_utf8(r.REGION_TEXT), fmt.sep));
    row.push_back(csv_cell(host::to_utf8(r.WET_TEXT), fmt.sep));
    for (const NumberField& f : number_fields()) row.push_back(number_cell(*outcome, f, fmt.decimal_comma));
  } else {
    row.insert(row.end(), 6 + number_fields().size(), "");
  }
  if (fmt.relief) {
    auto cell = [&](const std::optional<double>& v) {
      std::string text = v ? host::shortest(*v) : std::string();
      if (fmt.decimal_comma) std::replace(text.begin(), text.end(), '.', ',');
      return text;
    };
    if (sized) {
      for (const std::optional<double>& v : {std::optional<double>(kBackPressure), sized->area_pmc,
                                             sized->diameter_pmc, sized->area_pmc_psi, sized->diameter_pmc_psi})
        row.push_back(cell(v));
    } else {
      row.insert(row.end(), std::size(kReliefColumns), "");
    }
  }
  row.push_back(csv_cell(error, fmt.sep));
  out += fmt::format("{}{}", fmt::join(row, sep), eol);
  return !error.empty();
}

// --- Progress --------------------------------------------------------------

class Progress {
 public:
  Progress(bool on, std::size_t total_bytes) : on_(on), total_(total_bytes), start_(clock::now()) {}

  void update(std::size_t lines, std::size_t bytes, bool last = false) {
    if (!on_) return;
    const auto now = clock::now();
    if (!last && now - shown_ < std::chrono::milliseconds(100)) return;
    shown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(lines) / seconds : 0.0;
    std::string s;
    if (total_ > 0) {
      const double f = std::min(1.0, static_cast<double>(bytes) / static_cast<double>(total_));
      const int width = 30, filled = static_cast<int>(f * width);
      s = fmt::format("[{}{}] {:3.0f}% ", std::string(filled, '#'), std::string(width - filled, '.'), f * 100);
      s += fmt::format("{} lines, {:.0f} lines/s", lines, rate);
      if (f > 0 && !last) s += fmt::format(", ETA {}", clock_text(seconds * (1 - f) / f));
      else if (last) s += fmt::format(", {}", clock_text(seconds));
    } else {
      s = fmt::format("{} lines, {:.0f} lines/s, {}", lines, rate, clock_text(seconds));
    }
    fmt::print(stderr, "\r{:<78}{}", s, last ? "\n" : "");
    std::fflush(stderr);
  }

 private:
  using clock = std::chrono::steady_clock;
  static std::string clock_text(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    return s >= 3600 ? fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60)
                     : fmt::format("{}:{:02}", s / 60, s % 60);
  }
  bool on_;
  std::size_t total_;
  clock::time_point start_, shown_{};
};

// --- The pipeline ----------------------------------------------------------

// Lines are read in blocks; a block is computed by one worker. At most
// `kWindow` blocks per thread are in flight, and blocks are written in their
// input order, so memory stays bounded and the output does not depend on the
// number of threads.
constexpr std::size_t kBlockLines = 64;
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
constexpr std::size_t kWindowPerThread = 4;

struct Block {
  std::vector<Line> lines;
  std::string out;
  bool failed = false;
  bool done = false;
};

class Pipeline {
 public:
  Pipeline(const Format& fmt, unsigned jobs) : fmt_(fmt) {
    const host::InterruptsBlocked blocked;  // an interrupt reaches the reading thread
    if (jobs > 1)
      for (unsigned i = 0; i < jobs; ++i) workers_.emplace_back([this] { work(); });
  }
  ~Pipeline() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  bool parallel() const { return !workers_.empty(); }

  void submit(std::unique_ptr<Block> b) {
    if (!parallel()) {
      compute(*b);
      b->done = true;
      std::lock_guard lock(mutex_);
      window_.push_back(std::move(b));
      return;
    }
    std::lock_guard lock(mutex_);
    todo_.push_back(b.get());
    window_.push_back(std::move(b));
    work_ready_.notify_one();
  }

  std::size_t in_flight() {
    std::lock_guard lock(mutex_);
    return window_.size();
  }

  // The oldest block once it is computed; waits for it when `wait`.
  std::unique_ptr<Block> take(bool wait) {
    std::unique_lock lock(mutex_);
    if (window_.empty()) return nullptr;
    if (wait) block_done_.wait(lock, [&] { return window_.front()->done; });
    if (!window_.front()->done) return nullptr;
    std::unique_ptr<Block> b = std::move(window_.front());
    window_.pop_front();
    return b;
  }

 private:
  void compute(Block& b) {
    for (const Line& l : b.lines) b.failed = compute_line(fmt_, l, b.out) || b.failed;
  }

  void work() {
    for (;;) {
      Block* b;
      {
        std::unique_lock lock(mutex_);
        work_ready_.wait(lock, [&] { return stop_ || !todo_.empty(); });
        if (todo_.empty()) return;
        b = todo_.front();
        todo_.pop_front();
      }
      compute(*b);
      {
        std::lock_guard lock(mutex_);
        b->done = true;
      }
      block_done_.notify_all();
    }
  }

  const Format& fmt_;
  std::mutex mutex_;
  std::condition_variable work_ready_, block_done_;
  std::deque<std::unique_ptr<Block>> window_;
  std::deque<Block*> todo_;
  std::vector<std::thread> workers_;
  bool stop_ = false;
};

// The header: UTF-8 with or without a byte order mark, comma or semicolon
// separated; names case-insensitive, "-" for "_". An error text when it is
// unusable.
std::string read_header(host::LineReader& reader, Format& fmt, bool& bom,
                        const std::optional<std::vector<std::string>>& keep) {
  host::LineReader::Record record;
  while (reader.next(record)) {
    if (record.line == 1 && record.text.starts_with("\xEF\xBB\xBF")) {
      bom = true;
      record.text.erase(0, 3);
    }
    if (record.status == host::LineReader::Status::kTooLong)
      return fmt::format("the header (line {}) is longer than {} bytes", record.line, host::kMaxLine);
    if (record.status == host::LineReader::Status::kUnclosedQuote)
      return fmt::format("unclosed quote in the header (line {})", record.line);
    if (trim(record.text).empty()) continue;
    // The separator is the one the header uses; semicolon files come from
    // spreadsheets that write decimal commas.
    fmt.sep = record.text.find(';') != std::string::npos ? ';' : ',';
    fmt.decimal_comma = fmt.sep == ';';
    fmt.header_crlf = record.crlf;
    const std::vector<std::string> cells = split(record.text, fmt.sep);
    std::vector<std::string> names;  // of every column, to find one named twice
    for (std::size_t i = 0; i < cells.size(); ++i) {
      Column column{{}, cells[i]};
      // "name [unit]": the unit must be the column's.
      std::string name = cells[i];
      std::optional<std::string> unit;
      if (const std::size_t open = name.rfind('['); open != std::string::npos && name.ends_with(']')) {
        unit = std::string(trim(std::string_view(name).substr(open + 1, name.size() - open - 2)));
        name = std::string(trim(std::string_view(name).substr(0, open)));
      }
      name = column_key(std::move(name));
      const std::string where = fmt::format("line {}, column {}", record.line, i + 1);
      const auto known = std::find_if(known_columns().begin(), known_columns().end(),
                                      [&](const KnownColumn& k) { return k.name == name; });
      if (known != known_columns().end()) {
        column.name = name;
        if (unit && std::find(known->units.begin(), known->units.end(), *unit) == known->units.end())
          return known->units.empty()
                     ? fmt::format("{}: column \"{}\": {} takes no unit", where, host::cell_excerpt(cells[i]), name)
                     : fmt::format("{}: column \"{}\": the unit of {} is {}", where, host::cell_excerpt(cells[i]),
                                   name, known->units.front().empty() ? "none" : known->units.front());
      } else if (name == "line") {
        return fmt::format("{}: column \"{}\": \"line\" is the first column the tool writes; rename it", where,
                           host::cell_excerpt(cells[i]));
      } else if (keep && std::find(keep->begin(), keep->end(), name) == keep->end()) {
        return fmt::format("{}: unknown column \"{}\" (columns: {}; carry others through with --keep NAME,...)",
                           where, host::cell_excerpt(cells[i]), kColumnList);
      }
      if (std::find(names.begin(), names.end(), name) != names.end())
        return fmt::format("{}: column \"{}\" appears twice", where, host::cell_excerpt(name));
      names.push_back(name);
      fmt.columns.push_back(std::move(column));
    }
    const bool q_m = std::find(names.begin(), names.end(), "q_m") != names.end(),
               alpha_w = std::find(names.begin(), names.end(), "alpha_w") != names.end();
    if (q_m != alpha_w) return fmt::format("line {}: relief sizing needs both columns q_m and alpha_w", record.line);
    fmt.relief = q_m;
    return {};
  }
  if (reader.error() != 0) return fmt::format("cannot read the input: {}", std::strerror(reader.error()));
  return host::interrupted() != 0 ? std::string() : std::string("no header line");
}

}  // namespace

int run_batch(int in, host::Output& out, const BatchOptions& options) {
  host::LineReader reader(in, true);
  Format fmt;
  fmt.lang = options.lang;
  fmt.json = options.json;
  bool bom = false;
  if (const std::string error = read_header(reader, fmt, bom, options.keep); !error.empty()) {
    fmt::print(stderr, "vaporcalc batch: {}\n", error);
    return host::kUsage;
  }
  // Columns carried through unread: named, so that a misspelt one is seen
  // (--keep names them and makes any other an error).
  std::vector<std::string> carried;
  for (const Column& c : fmt.columns)
    if (c.name.empty()) carried.push_back(fmt::format("\"{}\"", host::cell_excerpt(c.text)));
  if (!carried.empty() && !options.keep)
    fmt::print(stderr, "vaporcalc batch: not read, carried through: {} (columns: {}; --keep NAME,... names "
               "the columns to carry and makes any other an error)\n", fmt::join(carried, ", "), kColumnList);
  struct stat st{};
  const std::size_t total = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
  Progress progress(options.progress, total);

  // The output mirrors the input: the byte order mark, the separator and the
  // decimal separator of the file that came in.
  if (!fmt.json && host::interrupted() == 0) out.write(fmt::format("{}{}", bom ? "\xEF\xBB\xBF" : "", csv_header(fmt)));
  int status = host::kOk;
  std::size_t written = 0, last_line = 0;
  auto write = [&](std::unique_ptr<Block> b) {
    out.write(b->out);
    // Interactive use: a line typed is answered at once.
    if (!reader.ready()) out.flush();
    if (b->failed) status = host::kFailed;
    written += b->lines.size();
    last_line = b->lines.back().number;
    progress.update(written, reader.consumed());
  };

  {
    Pipeline pipeline(fmt, options.jobs);
    const std::size_t window = pipeline.parallel() ? kWindowPerThread * options.jobs : 1;
    const std::size_t block_lines = pipeline.parallel() ? kBlockLines : 1;
    host::LineReader::Record record;
    bool more = host::interrupted() == 0;
    while (more && !out.failed()) {
      auto block = std::make_unique<Block>();
      std::size_t bytes = 0;
      // A block ends early when the input has nothing more at hand, so that
      // a slow writer into a pipe sees its results without waiting for 64
      // lines, and once it holds kBlockBytes, so that long lines do not pile up.
      while (block->lines.size() < block_lines && bytes < kBlockBytes && (block->lines.empty() || reader.ready())) {
        if (!reader.next(record)) {
          more = false;
          break;
        }
        if (record.status != host::LineReader::Status::kOk || !trim(record.text).empty()) {
          bytes += record.text.size();
          block->lines.push_back({record.line, std::move(record.text), record.status, record.crlf});
        }
      }
      if (!block->lines.empty()) pipeline.submit(std::move(block));
      while (!out.failed()) {
        // Waits for the oldest block when the window is full, at the end, and
        // before a read that would wait for a slow writer.
        std::unique_ptr<Block> b = pipeline.take(pipeline.in_flight() >= window || !more || !reader.ready());
        if (!b) break;
        write(std::move(b));
      }
    }
  }
  if (!out.failed() && host::interrupted() == 0) progress.update(written, reader.consumed(), true);
  return host::batch_end("vaporcalc batch", out, reader, last_line, status);
}

}  // namespace steam_host
