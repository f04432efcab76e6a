// The message pairs of the steam library that can reach a host's record:
// the range checks and the state driver's own messages, and the loop
// messages of the isentropic exponent.
#pragma once

#include <string_view>

#include "fuzz_record.hpp"

namespace alle::fuzz {

struct MessagePair {
  std::string_view de;
  std::string_view en;
};

// Every message that can reach the record, German and English.
inline constexpr MessagePair kMessages[] = {
    {"01ERROR > Temperaturbereich [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !",
     "02ERROR > Temperature range [   1.000 \xB0" "C] -> [ 790.000 \xB0" "C] !"},
    {"01ERROR > Druckbereich [   0.006 bar abs] -> [ 780.000 bar abs] !",
     "02ERROR > Pressure range [   0.006 bar abs] -> [ 780.000 bar abs] !"},
    {"01ERROR > Feuchtegrad 0 \xF3 x \xF3 1 !", "02ERROR > Dryness fraction 0 \xF3 x \xF3 1 !"},
    {"01ERROR > Max. Temperatur [ 374.15 \xB0" "C]", "02ERROR > Max. temperature [ 374.15 \xB0" "C]"},
    {"01ERROR > Max. Druck [ 221.2 bar abs]", "02ERROR > Max. pressure [ 221.2 bar abs]"},
    {"01ERROR > Eingabe ung\xFC" "ltig !", "02ERROR > Input out of range !"},
    {"01ERROR > Noch nicht verf\xFC" "gbar !", "02ERROR > Not available !"},
    {"01ERROR > Endlosschleife in Subroutine B_ISEX [1]!", "02ERROR > Loop in subroutine B_ISEX !"},
    {"01ERROR > Endlosschleife in Subroutine B_ISEX [2]!", "02ERROR > Loop in subroutine B_ISEX !"},
    {"01ERROR > Endlosschleife in Subroutine B_ISEX [3]!", "02ERROR > Loop in subroutine B_ISEX !"},
    {"01ERROR > Endlosschleife in Subroutine B_ISEX [4]!", "02ERROR > Loop in subroutine B_ISEX !"},
    {"01ERROR > Endlosschleife in Subroutine B_ISEX [5]!", "02ERROR > Loop in subroutine B_ISEX !"},
    {"01ERROR > Endlosschleife in Subroutine B_ISEX [6]!", "02ERROR > Loop in subroutine B_ISEX !"},
};

inline bool is_message_pair(std::string_view de, std::string_view en) {
  for (const MessagePair& m : kMessages) {
    if (is_padded(de, m.de) && is_padded(en, m.en)) return true;
  }
  return false;
}

}  // namespace alle::fuzz
