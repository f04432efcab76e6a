// The host side of VAPORCALC: turning a given pair of quantities into a
// filled STEAM_REC, calling the library, and telling which of the returned
// fields the calculation actually produced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vaporcalc.h"

namespace steam_host {

// What the user gave; unset members were not given.
struct StateInput {
  std::optional<double> t;        // degC
  std::optional<double> x;        // dryness fraction
  std::optional<double> p_gauge;  // bar gauge
  std::optional<double> p_abs;    // bar absolute: p_gauge = p_abs - 1.0 bar; in direct mode the driver's pressure
  std::optional<double> v;        // m3/kg
  std::optional<double> h;        // kJ/kg
  std::optional<double> mode;     // forces a mode (1, 2, 3, 4, 5, 99; anything else is refused)
  std::optional<double> task;     // direct mode: task word of the state driver (1 ... 2147483647)
};

// Why a given mode or task word is none that a host sends (the text every
// host gives), or empty: a mode is one of 1, 2, 3, 4, 5, 99, a task word a
// whole number from 1 to 2147483647.
std::string mode_error(double mode);
std::string task_error(double task);

// The given quantities the state driver reads for a direct task word (it
// serves the lowest set bit): pressure, temperature, dryness fraction,
// volume, enthalpy. Task 1024 also tests the dryness fraction, which is its
// result.
struct TaskInputs {
  bool p, t, x, v, h;
};
TaskInputs task_inputs(uint32_t word);

// A record ready for the call, or the reason why the input names no mode
// (in the words of the command line: --t, --p-gauge, ...).
using Prepared = std::variant<STEAM_REC, std::string>;
Prepared prepare(const StateInput& in);

// A reason of prepare() in the words of a batch file: the column names
// (t, p_gauge, ...) for the options.
std::string as_columns(std::string_view reason);

struct Outcome {
  STEAM_REC rec;
  int32_t result;  // 0, or 1 with a message in MSG_DE / MSG_EN
};
Outcome run(STEAM_REC rec);

// One call of the state driver in direct mode (no relief coefficients).
Outcome direct(int task, double p_abs, double t, double x);

std::string mode_description(double mode);

// The numeric fields of the record, in record order, with their units.
struct NumberField {
  const char* name;   // as in the record
  const char* label;  // for the table
  const char* unit;   // UTF-8
  double (*get)(const STEAM_REC&);
  const char* format;  // fmt format of the table column
  bool single = false;  // a float field of the record
};
const std::vector<NumberField>& number_fields();
// The field of that name (one of number_fields()).
const NumberField& field(std::string_view name);

// The value of a numeric field when the calculation produced or was given
// it; fields the mode does not compute come back as the host left them
// (not a number) and give no value. A relief coefficient of 0 is the
// library's "no value" (no diagram value, a negative isentropic exponent).
std::optional<double> known(const STEAM_REC& rec, const NumberField& f);

// A known value as the shortest text that reads back to the same number
// (of the float for a float field); empty when not known.
std::string shortest_text(const STEAM_REC& rec, const NumberField& f);

// The message in the language asked for ("de" or "en"), as UTF-8.
std::string message(const STEAM_REC& rec, std::string_view lang);

// --- Relief sizing ----------------------------------------------------------

// The outflow function of the library is taken at this back pressure, bar
// absolute; the pressure-medium coefficients hold for it.
inline constexpr double kBackPressure = 1.0;

// Why the relief inputs are unusable (q_m in kg/h greater than 0, the
// discharge coefficient alpha_w in 0 < alpha_w <= 1), or why the state
// given to `relief` has no relief coefficients to compute: an empty text
// when they are usable.
std::string relief_input_error(const StateInput& in, double q_m, double alpha_w);

// The required flow area A0 = K q_m / (alpha_w p0), mm2, and the diameter of
// a circle of that area, mm, once with the diagram coefficient PMC and once
// with PMC_PSI (K in mm2 bar h/kg, q_m in kg/h, p0 = P_ABS in bar).
struct Relief {
  double q_m = 0, alpha_w = 0;
  std::optional<double> area_pmc, diameter_pmc, area_pmc_psi, diameter_pmc_psi;
  std::string refused;  // why the state cannot be sized (no flow, no coefficients, saturated water); empty when sized
  std::string pmc_note; // why the diagram coefficient gives no area while PMC_PSI does
};
Relief size_relief(const Outcome& state, double q_m, double alpha_w);

}  // namespace steam_host
