// Numbers for JSON and CSV: a float field as the shortest text that reads
// back to the same float (35.3, not 35.29999923706055), a double as the
// shortest text that reads back to the same double; a value that is not
// computed as null.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// The shortest decimal text of the float, e.g. "35.3".
inline std::string shortest(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

inline std::string shortest(double v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// A float as a JSON number: the double nearest to its shortest text, which
// the JSON writer prints as that text again.
inline nlohmann::ordered_json json_number(float v) {
  if (!std::isfinite(v)) return nullptr;
  return std::strtod(shortest(v).c_str(), nullptr);
}

inline nlohmann::ordered_json json_number(double v) {
  if (!std::isfinite(v)) return nullptr;
  return v;
}

template <class T>
nlohmann::ordered_json json_number(const std::optional<T>& v) {
  return v ? json_number(*v) : nlohmann::ordered_json();
}

}  // namespace host
