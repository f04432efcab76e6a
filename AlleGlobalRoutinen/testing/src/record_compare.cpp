// Compares the call logs of two runs of the ABI test hosts (the Linux
// libraries and the Windows DLLs) call by call.
//
//   record_compare [--max-rel R] --header FILE [--header FILE...] LOG_A LOG_B
//
// The record layouts come from the public headers: the packed structs made of
// double, float, int32_t and char fields. For every call found in both logs
// the record handed in must be the same bytes; the result, every text,
// integer and gap byte must come back equal, and every number equal or within
// R relative to the larger magnitude (default 1e-9). Prints how many calls
// ran on both sides, how many came back byte-identical and the largest
// numeric difference; exits with 1 on any disagreement.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
// g++ 12 reports a false -Wmaybe-uninitialized inside <regex> at -O2.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pairs the calls of two logs by test and call number and reports where their results and records
// disagree. A pair is compared only if entry point, size and input are the same in both logs.
// Equal output text settles the record at once; otherwise the bytes are decoded and compared
// through the fields of a layout of the same size, read earlier from the headers. Unreadable
// files, bad log lines and wrong usage end the program with status 2, to keep them apart from a
// disagreement.
enum class Kind { Double, Float, Int, Text };

struct Field {
  std::string name;
  std::size_t offset;
  std::size_t width;
  Kind kind;
};

struct Layout {
  std::string name;
  std::size_t size = 0;
  std::vector<Field> fields;
};

// Works line by line: a struct opens on a line with typedef struct, its name and the brace, and
// ends at the next line holding a closing brace. Lines in between that do not match the field
// pattern add nothing to the size.
std::vector<Layout> read_layouts(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "record_compare: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  static const std::regex start(R"(^\s*typedef\s+struct\s+(\w+)\s*\{)");
  static const std::regex field(R"(^\s*(double|float|int32_t|char)\s+(\w+)((?:\[\d+\])*)\s*;)");
  static const std::regex dim(R"(\[(\d+)\])");
  std::vector<Layout> layouts;
  Layout* open = nullptr;
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (open == nullptr) {
      if (std::regex_search(line, m, start)) {
        layouts.push_back({m[1], 0, {}});
        // The pointer stays valid while fields are added, since no further layout is appended
        // until it is null again.
        open = &layouts.back();
      }
      continue;
    }
    if (line.find('}') != std::string::npos) {
      open = nullptr;
      continue;
    }
    if (!std::regex_search(line, m, field)) continue;
    const std::string type = m[1];
    std::size_t width = type == "double" ? 8 : type == "char" ? 1 : 4;
    const std::string dims = m[3];
    for (auto it = std::sregex_iterator(dims.begin(), dims.end(), dim);
         it != std::sregex_iterator(); ++it) {
      // Dimensions multiply up: double m[2][3] takes 8 * 2 * 3 = 48 bytes.
      width *= std::stoul((*it)[1]);
    }
    const Kind kind = type == "double"  ? Kind::Double
                      : type == "float" ? Kind::Float
                      : type == "char"  ? Kind::Text
                                        : Kind::Int;
    // The size so far is the offset of the next field, as packed structs have no padding: char
    // a[3] followed by double b gives offsets 0 and 3 and a size of 11.
    open->fields.push_back({m[2], open->size, width, kind});
    open->size += width;
  }
  return layouts;
}

struct Call {
  std::string entry;
  std::string result;
  std::string size;
  std::string before;
  std::string after;
};

// Calls by "TEST CALL_NO", in the order of the log.
struct Log {
  std::string label;
  std::vector<std::string> order;
  std::map<std::string, Call> calls;
};

Log read_log(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "record_compare: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  Log log;
  // With the next line, logs/linux.abi.log becomes linux. Without a slash, npos + 1 wraps to 0 and
  // the whole path is kept.
  log.label = path.substr(path.find_last_of('/') + 1);
  log.label = log.label.substr(0, log.label.find('.'));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string test, call_no;
    Call c;
    if (!(fields >> test >> call_no >> c.entry >> c.result >> c.size >> c.before >> c.after)) {
      std::fprintf(stderr, "record_compare: %s: bad line: %s\n", path.c_str(), line.c_str());
      std::exit(2);
    }
    const std::string key = test + " #" + call_no;
    // The hosts open their log for appending and number the calls of a test from 1, so a second
    // run of the same tests into one file ends here.
    if (!log.calls.emplace(key, c).second) {
      std::fprintf(stderr, "record_compare: %s: %s appears twice\n", path.c_str(), key.c_str());
      std::exit(2);
    }
    log.order.push_back(key);
  }
  return log;
}

std::vector<unsigned char> unhex(const std::string& s) {
  std::vector<unsigned char> bytes;
  if (s == "-") return bytes;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoul(s.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

double number(const std::vector<unsigned char>& bytes, const Field& f) {
  if (f.kind == Kind::Double) {
    double d;
    std::memcpy(&d, bytes.data() + f.offset, sizeof d);
    return d;
  }
  float x;
  std::memcpy(&x, bytes.data() + f.offset, sizeof x);
  return x;
}

std::string shown(const std::vector<unsigned char>& bytes, const Field& f) {
  char buf[64];
  switch (f.kind) {
    case Kind::Double:
    case Kind::Float:
      std::snprintf(buf, sizeof buf, "%.17g", number(bytes, f));
      return buf;
    case Kind::Int: {
      std::int32_t i;
      std::memcpy(&i, bytes.data() + f.offset, sizeof i);
      return std::to_string(i);
    }
    case Kind::Text:
      break;
  }
  std::string s = "\"";
  for (std::size_t i = 0; i < f.width; ++i) {
    const unsigned char c = bytes[f.offset + i];
    if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      // Only printable ASCII is shown as it is, so the bytes 41 00 come out as "A\x00" and a
      // difference in unprintable bytes stays visible.
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    }
  }
  return s + "\"";
}

struct Largest {
  double rel = 0.0;
  // Belongs to the field with the largest relative difference; it is not the largest absolute one.
  double abs = 0.0;
  std::string where;
};

}  // namespace

int main(int argc, char** argv) {
  double max_rel = 1e-9;
  std::vector<Layout> layouts;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--max-rel" && i + 1 < argc) {
      max_rel = std::strtod(argv[++i], nullptr);
    } else if (arg == "--header" && i + 1 < argc) {
      for (Layout& l : read_layouts(argv[++i])) layouts.push_back(std::move(l));
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2) {
    std::fprintf(stderr, "usage: record_compare [--max-rel R] --header FILE... LOG_A LOG_B\n");
    return 2;
  }
  const Log a = read_log(paths[0]);
  const Log b = read_log(paths[1]);

  int both = 0, identical = 0, disagreeing = 0, one_sided = 0, numeric_fields = 0;
  Largest largest;
  // Only prints. The counting is left to the caller, because one call can print several lines but
  // must count once.
  auto disagree = [&](const std::string& key, const std::string& what) {
    std::printf("DIFFERS %s: %s\n", key.c_str(), what.c_str());
  };
  for (const Log* side : {&a, &b}) {
    const Log& other = side == &a ? b : a;
    for (const std::string& key : side->order) {
      if (other.calls.count(key) == 0) {
        disagree(key, "ran only in " + side->label);
        ++one_sided;
      }
    }
  }
  for (const std::string& key : a.order) {
    const auto found = b.calls.find(key);
    if (found == b.calls.end()) continue;
    ++both;
    const Call& ca = a.calls.at(key);
    const Call& cb = found->second;
    // With different inputs the outputs say nothing about each other, so the call counts as one
    // disagreement and is not compared further.
    if (ca.entry != cb.entry || ca.size != cb.size || ca.before != cb.before) {
      disagree(key, "the two runs handed in different records");
      ++disagreeing;
      continue;
    }
    bool agrees = ca.result == cb.result;
    if (!agrees) {
      disagree(key, ca.entry + " returned " + ca.result + " in " + a.label + ", " + cb.result +
                        " in " + b.label);
    }
    // Records logged as "-" on both sides also end here, so the result alone decides for them.
    if (ca.after == cb.after) {
      if (agrees)
        ++identical;
      else
        ++disagreeing;
      continue;
    }
    const std::vector<unsigned char> ra = unhex(ca.after);
    const std::vector<unsigned char> rb = unhex(cb.after);
    // Chosen by size alone: if two structs have the same size, the one read first is used, so the
    // order of the headers matters.
    const auto layout = std::find_if(layouts.begin(), layouts.end(),
                                     [&](const Layout& l) { return l.size == ra.size(); });
    if (layout == layouts.end() || ra.size() != rb.size()) {
      disagree(key, "records of " + std::to_string(ra.size()) + " bytes differ (no layout)");
      ++disagreeing;
      continue;
    }
    for (const Field& f : layout->fields) {
      if (std::memcmp(ra.data() + f.offset, rb.data() + f.offset, f.width) == 0) continue;
      const std::string what = layout->name + "." + f.name + " " + shown(ra, f) + " in " + a.label +
                               ", " + shown(rb, f) + " in " + b.label;
      if (f.kind == Kind::Text || f.kind == Kind::Int) {
        disagree(key, what);
        agrees = false;
        continue;
      }
      ++numeric_fields;
      const double x = number(ra, f), y = number(rb, f);
      if (std::isnan(x) && std::isnan(y)) continue;
      const double abs = std::fabs(x - y);
      // Equality is handled first because +0 and -0 differ in their bytes and would give 0 / 0.
      // Otherwise 2.0 against 1.0 gives 1 / 2 = 0.5.
      const double rel = x == y ? 0.0 : abs / std::max(std::fabs(x), std::fabs(y));
      // Written as a negation so that a NaN fails: it arises from one NaN against a number, or
      // from an infinity against a finite value, which gives inf / inf.
      if (!(rel <= max_rel)) {
        disagree(key, what);
        agrees = false;
      }
      // Differences within the tolerance are recorded as well. A NaN replaces whatever is held,
      // and since no comparison with NaN is true, only another NaN can replace it later.
      if (rel > largest.rel || std::isnan(rel)) largest = {rel, abs, key + " " + what};
    }
    if (!agrees) ++disagreeing;
  }

  std::printf("calls run on both platforms: %d (%s %zu, %s %zu)\n", both, a.label.c_str(),
              a.order.size(), b.label.c_str(), b.order.size());
  std::printf("byte-identical records and results: %d\n", identical);
  if (numeric_fields == 0) {
    std::printf("numbers that differ: none\n");
  } else {
    std::printf("numbers that differ: %d; largest relative difference %.3g (absolute %.3g): %s\n",
                numeric_fields, largest.rel, largest.abs, largest.where.c_str());
  }
  // With 10 calls in both logs, 2 of them disagreeing, and 1 call in one log only, the summary
  // says 8 passed, 3 failed.
  const int failed = disagreeing + one_sided;
  std::printf("records: %d passed, %d failed\n", both - disagreeing, failed);
  return failed == 0 ? 0 : 1;
}
