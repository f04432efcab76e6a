// Reading the published coefficient sheets (tests/reference/*.md, Markdown
// with every number as published) at run time, so that the tests compare
// the library's tables with the sheets themselves and no number is copied
// into a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#ifndef ALLE_REFERENCE_DIR
#error "ALLE_REFERENCE_DIR names the folder of the published coefficient sheets"
#endif

namespace vaporcalc::testing {

using TableRows = std::vector<std::vector<std::string>>;

class ReferenceSheet {
 public:
  explicit ReferenceSheet(const std::string& file) {
    std::ifstream in(std::string(ALLE_REFERENCE_DIR) + "/" + file);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  bool empty() const { return lines_.empty(); }

  // The body rows (cells trimmed) of the table (the first, or the one after
  // `skip` others) below the first heading that contains `heading`, before
  // the next heading; empty when there is none.
  TableRows table_after(std::string_view heading, int skip = 0) const {
    TableRows rows;
    std::size_t i = find_heading(heading) + 1;
    for (;;) {
      while (i < lines_.size() && !is_table_line(lines_[i]) && lines_[i].rfind("#", 0) != 0) ++i;
      if (i >= lines_.size() || !is_table_line(lines_[i])) return rows;
      if (skip-- == 0) break;
      while (i < lines_.size() && is_table_line(lines_[i])) ++i;
    }
    for (i += 2; i < lines_.size() && is_table_line(lines_[i]); ++i) rows.push_back(cells(lines_[i]));
    return rows;
  }

  // Every table row of the sections from the heading containing `first` up
  // to the heading containing `end` (not included).
  TableRows rows_between(std::string_view first, std::string_view end) const {
    TableRows rows;
    for (std::size_t i = find_heading(first); i < find_heading(end); ++i) {
      const std::string& l = lines_[i];
      if (!is_table_line(l) || l.find("---") != std::string::npos) continue;
      const auto c = cells(l);
      if (!c.empty() && c[0] == "Symbol") continue;
      rows.push_back(c);
    }
    return rows;
  }

  // The whole text from the heading containing `first` to the heading
  // containing `end`, lines joined by blanks.
  std::string text_between(std::string_view first, std::string_view end) const {
    std::string text;
    for (std::size_t i = find_heading(first); i < find_heading(end); ++i) text += lines_[i] + " ";
    return text;
  }

 private:
  std::size_t find_heading(std::string_view heading) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].rfind("#", 0) == 0 && lines_[i].find(heading) != std::string::npos) return i;
    }
    return lines_.size();
  }
  static bool is_table_line(const std::string& l) { return l.rfind("|", 0) == 0; }
  static std::vector<std::string> cells(const std::string& l) {
    std::vector<std::string> out;
    std::size_t start = 1;
    for (std::size_t bar = l.find('|', start); bar != std::string::npos; bar = l.find('|', start)) {
      std::string c = l.substr(start, bar - start);
      const auto b = c.find_first_not_of(' ');
      const auto e = c.find_last_not_of(' ');
      out.push_back(b == std::string::npos ? std::string() : c.substr(b, e - b + 1));
      start = bar + 1;
    }
    return out;
  }

  std::vector<std::string> lines_;
};

// A number as the sheets print it (C notation; U+2212 for a minus sign);
// the test fails on text that is not a whole number.
inline double sheet_number(const std::string& printed) {
  std::string text;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (printed.compare(i, 3, "\xE2\x88\x92") == 0) {
      text += '-';
      i += 2;
    } else {
      text += printed[i];
    }
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  EXPECT_TRUE(!text.empty() && *end == '\0') << "not a number in the sheet: '" << text << "'";
  return v;
}

// The number that follows the first match of `before` (a regular
// expression) in text.
inline double number_after(const std::string& text, const std::string& before) {
  std::smatch m;
  const std::regex re(before + R"(\s*((?:-|\xE2\x88\x92)?[0-9]+(?:\.[0-9]+)?(?:e(?:-|\xE2\x88\x92|\+)?[0-9]+)?))");
  if (!std::regex_search(text, m, re)) {
    ADD_FAILURE() << "the sheet has no number after '" << before << "'";
    return 0.0;
  }
  return sheet_number(m[1].str());
}

// The signed numbers with a decimal point, in order, in text ("0.5 x - 1.2e-3
// y" gives 0.5 and -0.0012); exponents written as ^3 are not numbers.
inline std::vector<double> signed_numbers(const std::string& text) {
  std::vector<double> out;
  const std::regex re(R"((^|[-+])\s*([0-9]+\.[0-9]+(?:e[-+]?[0-9]+)?))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    const double v = std::strtod((*it)[2].str().c_str(), nullptr);
    out.push_back((*it)[1].str() == "-" ? -v : v);
  }
  return out;
}

}  // namespace vaporcalc::testing
