// Readable, stable names for the cases of parameterised tests: the values
// that tell the cases apart, as "p_30bar_T_26_85C". GoogleTest would
// otherwise name a case by its index and ctest would list the bytes of its
// parameter, padding included, which change from run to run.
#pragma once

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace alle::testing {

namespace detail {

inline void append(std::ostringstream& out, std::string_view text) { out << text; }
inline void append(std::ostringstream& out, const char* text) { out << text; }
inline void append(std::ostringstream& out, const std::string& text) { out << text; }
inline void append(std::ostringstream& out, char c) { out << c; }
inline void append(std::ostringstream& out, bool b) { out << (b ? "yes" : "no"); }

template <class T>
  requires std::is_arithmetic_v<T>
void append(std::ostringstream& out, T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) {
      out << "NaN";
      return;
    }
    if (std::isinf(value)) {
      out << (value < 0 ? "minus_inf" : "inf");
      return;
    }
  }
  if (value < 0) out << "minus";
  std::ostringstream num;
  num.precision(std::is_same_v<T, float> ? 7 : 10);  // 1.3f, not 1.299999952
  num << (value < 0 ? -value : value);
  out << num.str();
}

}  // namespace detail

// The parts one after the other, every character that is no letter or digit
// turned into "_" (runs of them into one).
template <class... Parts>
std::string case_name(const Parts&... parts) {
  std::ostringstream raw;
  ((detail::append(raw, parts), raw << '_'), ...);
  std::string name;
  for (char c : raw.str()) {
    const bool keep = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (keep) name += c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? std::string("case") : name;
}

}  // namespace alle::testing
