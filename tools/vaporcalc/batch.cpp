#include "batch.hpp"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <charconv>
#include <cstdio>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_text.hpp"
#include "steam_report.hpp"

namespace steam_host {
namespace {

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(trim(std::string_view(line).substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return cells;
}

std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string q = "\"";
  for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::optional<double> parse_number(const std::string& cell) {
  double v = 0;
  const char* end = cell.data() + cell.size();
  const auto [ptr, ec] = std::from_chars(cell.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// Column names of the input: the option names of `vaporcalc state`.
const std::vector<std::string>& input_columns() {
  static const std::vector<std::string> names = {"t", "x", "p_gauge", "p_abs", "v", "h", "mode", "task"};
  return names;
}

// Fills `in` from one line; returns an error text for a bad cell.
std::string read_state(const std::vector<std::string>& header, const std::vector<std::string>& cells,
                       StateInput& in) {
  if (cells.size() > header.size()) return fmt::format("{} cells, the header names {}", cells.size(), header.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    const std::optional<double> v = parse_number(cells[i]);
    if (!v) return fmt::format("column {}: not a number: \"{}\"", header[i], cells[i]);
    const std::string& n = header[i];
    if (n == "t") in.t = v;
    else if (n == "x") in.x = v;
    else if (n == "p_gauge") in.p_gauge = v;
    else if (n == "p_abs") in.p_abs = v;
    else if (n == "v") in.v = v;
    else if (n == "h") in.h = v;
    else if (n == "mode" || n == "task") {
      if (*v != static_cast<double>(static_cast<int>(*v)) || *v < 0 || *v > 1e6)
        return fmt::format("column {}: not a whole number: \"{}\"", n, cells[i]);
      (n == "mode" ? in.mode : in.task) = static_cast<int>(*v);
    }
  }
  return {};
}

}  // namespace

int run_batch(std::istream& in, std::ostream& out, std::string_view lang, bool json, bool progress) {
  std::string line;
  std::vector<std::string> header;
  while (header.empty() && std::getline(in, line))
    if (!trim(line).empty()) header = split(line);
  for (std::string& h : header) {
    for (char& c : h) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool ok = false;
    for (const std::string& n : input_columns()) ok = ok || n == h;
    if (!ok) {
      fmt::print(stderr, "vaporcalc batch: unknown column \"{}\" (columns: t, x, p_gauge, p_abs, v, h, mode, task)\n", h);
      return 2;
    }
  }
  if (header.empty()) {
    fmt::print(stderr, "vaporcalc batch: no header line\n");
    return 2;
  }
  std::vector<std::pair<std::size_t, std::string>> lines;
  for (std::size_t n = 2; std::getline(in, line); ++n)
    if (!trim(line).empty()) lines.emplace_back(n, line);

  if (!json) {
    std::vector<std::string> cols = {"line"};
    cols.insert(cols.end(), header.begin(), header.end());
    cols.insert(cols.end(), {"RESULT", "MODE", "PHASE_TEXT", "PHASE_NO", "REGION_TEXT", "WET_TEXT"});
    for (const NumberField& f : number_fields()) cols.emplace_back(f.name);
    cols.emplace_back("MESSAGE");
    fmt::print(out, "{}\n", fmt::join(cols, ","));
  }
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  int status = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& [number, text] = lines[i];
    const std::vector<std::string> cells = split(text);
    StateInput state;
    std::string error = read_state(header, cells, state);
    std::optional<Outcome> outcome;
    if (error.empty()) {
      Prepared p = prepare(state);
      if (auto* why = std::get_if<std::string>(&p)) error = *why;
      else outcome = run(std::get<STEAM_REC>(p));
    }
    if (outcome && outcome->result != 0) error = message(outcome->rec, lang);
    if (!error.empty()) status = 1;
    if (json) {
      nlohmann::ordered_json j = outcome ? state_json(*outcome) : nlohmann::ordered_json::object();
      j["line"] = number;
      if (!outcome) j["ERROR"] = error;
      all.push_back(std::move(j));
    } else {
      std::vector<std::string> row = {std::to_string(number)};
      for (std::size_t c = 0; c < header.size(); ++c) row.push_back(c < cells.size() ? csv_cell(cells[c]) : "");
      if (outcome) {
        const STEAM_REC& r = outcome->rec;
        row.push_back(std::to_string(outcome->result));
        row.push_back(fmt::format("{}", r.MODE));
        row.push_back(csv_cell(host::to_utf8(r.PHASE_TEXT)));
        row.push_back(host::is_blank(r.PHASE_TEXT, 12) ? "" : std::to_string(r.PHASE_NO));
        row.push_back(csv_cell(host::to_utf8(r.REGION_TEXT)));
        row.push_back(csv_cell(host::to_utf8(r.WET_TEXT)));
        for (const NumberField& f : number_fields()) {
          const std::optional<double> v = known(r, f);
          row.push_back(v ? fmt::format("{}", *v) : "");
        }
      } else {
        row.insert(row.end(), 6 + number_fields().size(), "");
      }
      row.push_back(csv_cell(error));
      fmt::print(out, "{}\n", fmt::join(row, ","));
    }
    if (progress) {
      const std::size_t done = i + 1, width = 40;
      const std::size_t filled = done * width / lines.size();
      fmt::print(stderr, "\r[{}{}] {}/{}", std::string(filled, '#'), std::string(width - filled, '.'), done,
                 lines.size());
      if (done == lines.size()) fmt::print(stderr, "\n");
    }
  }
  if (json) fmt::print(out, "{}\n", all.dump(2));
  return status;
}

}  // namespace steam_host
