// Range checks of the given temperature, pressure and dryness fraction, and
// the message texts of the state driver.
//
// A check writes both message fields when its value lies outside the fixed
// range of the library (limits included in the range) and never blanks them.
// A value that is not a number is outside every range.
#pragma once

#include <string_view>

#include "ifc67/state_args.hpp"

namespace vaporcalc::ifc67 {

inline constexpr double kCheckTminC = 1.0;
inline constexpr double kCheckTmaxC = 790.0;
inline constexpr double kCheckPminBar = 0.006;
inline constexpr double kCheckPmaxBar = 780.0;

// True when the value lies inside [lo, hi]; a NaN lies in no range. A check
// writes its messages exactly when its value is not inside.
inline bool inside_check_range(double value, double lo, double hi) {
  return value >= lo && value <= hi;
}
inline bool temperature_inside(double t) { return inside_check_range(t, kCheckTminC, kCheckTmaxC); }
inline bool pressure_inside(double p) { return inside_check_range(p, kCheckPminBar, kCheckPmaxBar); }
inline bool dryness_inside(double x) { return inside_check_range(x, 0.0, 1.0); }

void KONTROLLE_T(const double& t, Text80& msg_de, Text80& msg_en);
void KONTROLLE_P(const double& p, Text80& msg_de, Text80& msg_en);
void KONTROLLE_X(const double& x, Text80& msg_de, Text80& msg_en);

// Message pairs of the driver (8-bit texts: 0xB0 degree, 0xFC u umlaut).
struct MessagePair {
  std::string_view de;
  std::string_view en;
};

inline constexpr MessagePair kMaxTemperature{"01ERROR > Max. Temperatur [ 374.15 \xB0" "C]",
                                             "02ERROR > Max. temperature [ 374.15 \xB0" "C]"};
inline constexpr MessagePair kMaxPressure{"01ERROR > Max. Druck [ 221.2 bar abs]",
                                          "02ERROR > Max. pressure [ 221.2 bar abs]"};
inline constexpr MessagePair kInputInvalid{"01ERROR > Eingabe ung\xFCltig !",
                                           "02ERROR > Input out of range !"};
inline constexpr MessagePair kNotAvailable{"01ERROR > Noch nicht verf\xFC" "gbar !",
                                           "02ERROR > Not available !"};

inline void set_message(Text80& msg_de, Text80& msg_en, const MessagePair& m) {
  alle::assign(msg_de, m.de);
  alle::assign(msg_en, m.en);
}

}  // namespace vaporcalc::ifc67
