// A host of VAPORCALC: saturated steam at 9 bar gauge (mode 2) and
// superheated steam at 9 bar gauge and 300 degC (mode 3), printed as a table.
#include <cstdio>
#include <cstring>
#include <string>

#include "vaporcalc.h"

namespace {

// Record text without the trailing blanks, with the 8-bit characters of the
// library turned into UTF-8 for the terminal.
std::string utf8(const char* field, std::size_t width) {
  std::string out;
  for (std::size_t i = 0; i < width; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    switch (c) {
      case 0xB0: out += "\u00B0"; break;
      case 0xDC: out += "\u00DC"; break;
      case 0xFC: out += "\u00FC"; break;
      case 0xF3: out += "\u2264"; break;
      default: out += static_cast<char>(c); break;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void print_state(const char* title, STEAM_REC& r) {
  std::memset(&r.MSG_DE, ' ', sizeof r.MSG_DE);
  const int result = VAPORCALC(&r);
  std::printf("%s\n", title);
  if (result != 0) {
    std::printf("  %s\n\n", utf8(r.MSG_EN, 80).c_str());
    return;
  }
  std::printf("  %-28s %12.4f bar\n", "absolute pressure", r.P_ABS);
  std::printf("  %-28s %12.4f \u00B0C\n", "temperature", r.T);
  std::printf("  %-28s %12.4f \u00B0C\n", "saturation temperature", r.T_SAT);
  std::printf("  %-28s %12.6f m\u00B3/kg\n", "specific volume", r.V);
  std::printf("  %-28s %12.4f kg/m\u00B3\n", "density", r.RHO);
  std::printf("  %-28s %12.4f kJ/(kg K)\n", "specific entropy", r.S);
  std::printf("  %-28s %12.2f kJ/kg\n", "specific enthalpy", r.H);
  std::printf("  %-28s %12s\n", "sub-region", utf8(r.REGION_TEXT, 80).c_str());
  std::printf("  %-28s %12.4f\n", "isentropic exponent", r.KAPPA);
  std::printf("  %-28s %12.5f\n", "outflow function", static_cast<double>(r.PSI));
  std::printf("  %-28s %12.4f\n", "pressure-medium coefficient", static_cast<double>(r.PMC));
  std::printf("\n");
}

}  // namespace

int main() {
  STEAM_REC saturated{};
  saturated.MODE = 2;
  saturated.P_GAUGE = 9.0;
  saturated.X = 1.0;
  print_state("Saturated steam at 9 bar gauge (mode 2)", saturated);

  STEAM_REC superheated{};
  superheated.MODE = 3;
  superheated.P_GAUGE = 9.0;
  superheated.T = 300.0;
  superheated.X = 1.0;
  print_state("Superheated steam at 9 bar gauge and 300 \u00B0C (mode 3)", superheated);
  return 0;
}
