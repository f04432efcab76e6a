#include "ifc67/range_checks.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace vaporcalc::ifc67 {
namespace {

// Fixed-point with three decimals, right-aligned in eight characters (the
// F8.3 edit descriptor), written without the C locale so that a host that
// set a decimal comma still gets the library's own texts. Only the range
// limits are ever written, all of them between 0 and 9999.999.
struct F83 {
  std::array<char, 8> chars{};
};

constexpr F83 format_f8_3(double value) {
  F83 out;
  out.chars.fill(' ');
  long long milli = static_cast<long long>(value * 1000.0 + 0.5);
  std::size_t pos = out.chars.size();
  for (int digit = 0; digit < 3; ++digit) {
    out.chars[--pos] = static_cast<char>('0' + milli % 10);
    milli /= 10;
  }
  out.chars[--pos] = '.';
  do {
    out.chars[--pos] = static_cast<char>('0' + milli % 10);
    milli /= 10;
  } while (milli > 0 && pos > 0);
  return out;
}

// Concatenate the pieces of a range message into an 80-character field.
void write_range_message(Text80& field, std::string_view head, double lo,
                         std::string_view unit_lo, std::string_view arrow, double hi,
                         std::string_view unit_hi) {
  const F83 lo_text = format_f8_3(lo);
  const F83 hi_text = format_f8_3(hi);
  alle::blank(field);
  std::size_t pos = 0;
  auto put = [&](std::string_view piece) {
    for (char c : piece) {
      if (pos < field.size()) field[pos++] = c;
    }
  };
  put(head);
  put(std::string_view(lo_text.chars.data(), lo_text.chars.size()));
  put(unit_lo);
  put(arrow);
  put(std::string_view(hi_text.chars.data(), hi_text.chars.size()));
  put(unit_hi);
}

}  // namespace

void KONTROLLE_T(const double& t, Text80& msg_de, Text80& msg_en) {
  if (temperature_inside(t)) return;
  write_range_message(msg_de, "01ERROR > Temperaturbereich [", kCheckTminC, " \xB0" "C]", " -> [",
                      kCheckTmaxC, " \xB0" "C] !");
  write_range_message(msg_en, "02ERROR > Temperature range [", kCheckTminC, " \xB0" "C]", " -> [",
                      kCheckTmaxC, " \xB0" "C] !");
}

void KONTROLLE_P(const double& p, Text80& msg_de, Text80& msg_en) {
  if (pressure_inside(p)) return;
  write_range_message(msg_de, "01ERROR > Druckbereich [", kCheckPminBar, " bar abs]", " -> [",
                      kCheckPmaxBar, " bar abs] !");
  write_range_message(msg_en, "02ERROR > Pressure range [", kCheckPminBar, " bar abs]", " -> [",
                      kCheckPmaxBar, " bar abs] !");
}

void KONTROLLE_X(const double& x, Text80& msg_de, Text80& msg_en) {
  if (dryness_inside(x)) return;
  alle::assign(msg_de, "01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !");
  alle::assign(msg_en, "02ERROR > Dryness fraction 0 \xF3 x \xF3 1 !");
}

}  // namespace vaporcalc::ifc67
