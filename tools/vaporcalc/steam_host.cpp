#include "steam_host.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "host_json.hpp"
#include "host_text.hpp"

namespace steam_host {
namespace {

constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

// Every result field starts as "not a number", so a field that the mode
// leaves alone can be told from one it computed. Texts start blank.
STEAM_REC blank_record() {
  STEAM_REC r{};
  host::fill_blanks(r.MSG_DE);
  host::fill_blanks(r.MSG_EN);
  host::fill_blanks(r.REGION_TEXT);
  host::fill_blanks(r.WET_TEXT);
  host::fill_blanks(r.PHASE_TEXT);
  for (double* d : {&r.T, &r.X, &r.P_ABS, &r.P_SAT, &r.V_VAP, &r.S_VAP, &r.H_VAP, &r.V_LIQ,
                    &r.S_LIQ, &r.H_LIQ, &r.T_SAT, &r.V, &r.S, &r.H, &r.RHO_VAP, &r.RHO_LIQ,
                    &r.RHO, &r.KAPPA})
    *d = kNotComputed;
  r.PMC_PSI = r.PMC = r.PSI = std::numeric_limits<float>::quiet_NaN();
  r.PHASE_NO = 0;
  return r;
}

bool known_mode(double m) { return m == 1 || m == 2 || m == 3 || m == 4 || m == 5 || m == 99; }

// The task word given, when it is one: a whole number from 1 to 2147483647.
std::optional<uint32_t> task_word(double task) {
  if (!(task >= 1.0 && task <= 2147483647.0) || task != std::trunc(task)) return std::nullopt;
  return static_cast<uint32_t>(task);
}

constexpr const char* kModeError = "--mode is one of 1, 2, 3, 4, 5, 99";
constexpr const char* kTaskError = "--task is a task word: a whole number from 1 to 2147483647";

// The mode word for the library (10000 + task in direct mode, formed in
// double, so the highest task word does not overflow), or 0 with `why`.
double chosen_mode(const StateInput& in, std::string& why) {
  if (in.task) {
    const std::optional<uint32_t> word = task_word(*in.task);
    if (!word) {
      why = kTaskError;
      return 0;
    }
    if (in.p_gauge || in.mode) {
      why = "direct mode (--task) takes --p-abs, not --p-gauge or --mode";
      return 0;
    }
    // Ask for what the task reads.
    const TaskInputs needs = task_inputs(*word);
    if (needs.p && !in.p_abs) why = "this task needs --p-abs";
    else if (needs.t && !in.t) why = "this task needs --t";
    else if (needs.v && !in.v) why = "task 32 needs --v";
    else if (needs.h && !in.h) why = "task 1024 needs --h";
    return why.empty() ? 10000.0 + static_cast<double>(*word) : 0;
  }
  if (in.p_abs && in.p_gauge) {
    why = "give the pressure once: --p-gauge or --p-abs";
    return 0;
  }
  const bool t = in.t.has_value(), x = in.x.has_value(), p = in.p_gauge.has_value() || in.p_abs.has_value(),
             v = in.v.has_value(), h = in.h.has_value();
  auto need = [&](bool ok, const char* pair) {
    if (!ok) why = std::string("this mode needs ") + pair;
    return ok;
  };
  if (in.mode) {
    const double m = *in.mode;
    switch (known_mode(m) ? static_cast<int>(m) : 0) {
      case 1: return need(t && x, "--t and --x") ? 1 : 0;
      case 2: return need(p && x, "--p-gauge (or --p-abs) and --x") ? 2 : 0;
      case 3: return need(p && t, "--p-gauge (or --p-abs) and --t") ? 3 : 0;
      case 4: return need(t && v, "--t and --v") ? 4 : 0;
      case 5:
      case 99: return need(p && h, "--p-gauge (or --p-abs) and --h") ? m : 0;
      default: why = kModeError; return 0;
    }
  }
  if (p && t && !v && !h) return 3;
  if (t && x && !p && !v && !h) return 1;
  if (p && x && !t && !v && !h) return 2;
  if (t && v && !p && !x && !h) return 4;
  if (p && h && !t && !x && !v) return 99;
  why =
      "give one pair: --t --x, --p-gauge --x, --p-gauge --t [--x], --t --v, "
      "--p-gauge --h [--mode 5] (--p-abs instead of --p-gauge in each), or --task N --p-abs P";
  return 0;
}

}  // namespace

TaskInputs task_inputs(uint32_t word) {
  const uint32_t bit = word & (~word + 1);
  return {bit == 2 || bit == 4 || bit == 8 || bit == 64 || bit == 512 || bit == 1024,
          bit == 1 || bit == 4 || bit == 8 || bit == 32 || bit == 64 || bit == 512,
          bit == 8 || bit == 64 || bit == 512, bit == 32, bit == 1024};
}

std::string mode_error(double mode) { return known_mode(mode) ? std::string() : kModeError; }
std::string task_error(double task) { return task_word(task) ? std::string() : kTaskError; }

Prepared prepare(const StateInput& in) {
  std::string why;
  const double mode = chosen_mode(in, why);
  if (mode == 0) return why;
  STEAM_REC r = blank_record();
  r.MODE = mode;
  if (mode > 10000) {
    // What is not given stays unset (not a number): a quantity the task
    // neither reads nor computes is then shown as neither. The dryness
    // fraction, which tasks 8, 64, 512 and 1024 test, goes in as 0.
    const TaskInputs reads = task_inputs(static_cast<uint32_t>(*in.task));
    r.P_GAUGE = in.p_abs.value_or(kNotComputed);
    r.T = in.t.value_or(kNotComputed);
    r.X = in.x.value_or(reads.x || reads.h ? 0.0 : kNotComputed);
    r.V = in.v.value_or(kNotComputed);
    r.H = in.h.value_or(kNotComputed);
    return r;
  }
  // The library's absolute pressure is the gauge pressure plus 1.0 bar.
  r.P_GAUGE = in.p_gauge ? *in.p_gauge : in.p_abs ? *in.p_abs - 1.0 : 0.0;
  switch (static_cast<int>(mode)) {  // one of 1, 2, 3, 4, 5, 99
    case 1:
    case 2:
      // A saturation state: the pressure-medium diagram reads it off its
      // saturated-steam curve (these modes do not determine the phase).
      r.PHASE_NO = 2;
      if (in.t) r.T = *in.t;
      r.X = *in.x;
      break;
    case 3:
      r.T = *in.t;
      // Tasks 8, 64 and 512 test the dryness fraction; it only counts for a
      // state inside the saturation band, where 1 means saturated vapour.
      r.X = in.x.value_or(1.0);
      break;
    case 4:
      r.T = *in.t;
      r.V = *in.v;
      r.X = 0.0;  // a result of no task of this mode
      break;
    default:  // 5, 99
      r.H = *in.h;
      r.X = 0.0;  // tested against 0 ... 1 by task 1024 before it is a result
      break;
  }
  return r;
}

std::string as_columns(std::string_view reason) {
  std::string out;
  for (std::size_t i = 0; i < reason.size(); ++i) {
    if (reason.compare(i, 2, "--") == 0 && i + 2 < reason.size() && std::islower(static_cast<unsigned char>(reason[i + 2]))) {
      for (i += 2; i < reason.size() && (std::islower(static_cast<unsigned char>(reason[i])) || reason[i] == '-'); ++i)
        out += reason[i] == '-' ? '_' : reason[i];
      --i;
    } else {
      out += reason[i];
    }
  }
  return out;
}

Outcome run(STEAM_REC rec) {
  const int32_t result = VAPORCALC(&rec);
  return {rec, result};
}

Outcome direct(int task, double p_abs, double t, double x) {
  STEAM_REC r = blank_record();
  r.MODE = 10000 + task;
  r.P_GAUGE = p_abs;
  r.T = t;
  r.X = x;
  return run(r);
}

std::string mode_description(double mode) {
  if (mode > 10000) return "direct task " + std::to_string(static_cast<int>(mode - 10000));
  switch (static_cast<int>(mode)) {
    case 1: return "mode 1: temperature and dryness fraction";
    case 2: return "mode 2: gauge pressure and dryness fraction";
    case 3: return "mode 3: gauge pressure and temperature";
    case 4: return "mode 4: temperature and specific volume";
    case 5: return "mode 5: gauge pressure and enthalpy (short form)";
    case 99: return "mode 99: gauge pressure and enthalpy";
    default: return "mode " + std::to_string(mode);
  }
}

const std::vector<NumberField>& number_fields() {
  static const std::vector<NumberField> fields = {
      {"T", "temperature", "\u00B0C", [](const STEAM_REC& r) { return r.T; }, "{:.4f}"},
      {"P_GAUGE", "gauge pressure", "bar", [](const STEAM_REC& r) { return r.P_GAUGE; }, "{:.5f}"},
      {"X", "dryness fraction", "", [](const STEAM_REC& r) { return r.X; }, "{:.6f}"},
      {"P_ABS", "absolute pressure", "bar", [](const STEAM_REC& r) { return r.P_ABS; }, "{:.5f}"},
      {"P_SAT", "saturation pressure at T", "bar", [](const STEAM_REC& r) { return r.P_SAT; }, "{:.5f}"},
      {"V_VAP", "sat. vapour volume", "m\u00B3/kg", [](const STEAM_REC& r) { return r.V_VAP; }, "{:.7g}"},
      {"S_VAP", "sat. vapour entropy", "kJ/(kg K)", [](const STEAM_REC& r) { return r.S_VAP; }, "{:.5f}"},
      {"H_VAP", "sat. vapour enthalpy", "kJ/kg", [](const STEAM_REC& r) { return r.H_VAP; }, "{:.3f}"},
      {"V_LIQ", "sat. liquid volume", "m\u00B3/kg", [](const STEAM_REC& r) { return r.V_LIQ; }, "{:.7g}"},
      {"S_LIQ", "sat. liquid entropy", "kJ/(kg K)", [](const STEAM_REC& r) { return r.S_LIQ; }, "{:.5f}"},
      {"H_LIQ", "sat. liquid enthalpy", "kJ/kg", [](const STEAM_REC& r) { return r.H_LIQ; }, "{:.3f}"},
      {"T_SAT", "saturation temperature", "\u00B0C", [](const STEAM_REC& r) { return r.T_SAT; }, "{:.4f}"},
      {"V", "specific volume", "m\u00B3/kg", [](const STEAM_REC& r) { return r.V; }, "{:.7g}"},
      {"S", "specific entropy", "kJ/(kg K)", [](const STEAM_REC& r) { return r.S; }, "{:.5f}"},
      {"H", "specific enthalpy", "kJ/kg", [](const STEAM_REC& r) { return r.H; }, "{:.3f}"},
      {"RHO_VAP", "sat. vapour density", "kg/m\u00B3", [](const STEAM_REC& r) { return r.RHO_VAP; }, "{:.6g}"},
      {"RHO_LIQ", "sat. liquid density", "kg/m\u00B3", [](const STEAM_REC& r) { return r.RHO_LIQ; }, "{:.6g}"},
      {"RHO", "density", "kg/m\u00B3", [](const STEAM_REC& r) { return r.RHO; }, "{:.6g}"},
      {"KAPPA", "isentropic exponent \u03BA", "", [](const STEAM_REC& r) { return r.KAPPA; }, "{:.5f}"},
      {"PMC_PSI", "pressure-medium coeff. from \u03C8", "mm\u00B2 bar h/kg", [](const STEAM_REC& r) { return double{r.PMC_PSI}; }, "{:.4f}", true},
      {"PMC", "pressure-medium coeff. (diagram)", "mm\u00B2 bar h/kg", [](const STEAM_REC& r) { return double{r.PMC}; }, "{:.4f}", true},
      {"PSI", "outflow function \u03C8", "", [](const STEAM_REC& r) { return double{r.PSI}; }, "{:.5f}", true},
  };
  return fields;
}

const NumberField& field(std::string_view name) {
  for (const NumberField& f : number_fields())
    if (name == f.name) return f;
  return number_fields().front();
}

std::optional<double> known(const STEAM_REC& rec, const NumberField& f) {
  const double value = f.get(rec);
  if (std::isnan(value)) return std::nullopt;
  const std::string_view name = f.name;
  if (name == "X") {
    // Modes 4, 5 and 99 hand in 0; only a two-phase result of task 1024
    // (modes 5 and 99) writes a dryness fraction.
    const int mode = rec.MODE > 10000 ? 0 : static_cast<int>(rec.MODE);
    if (mode == 4) return std::nullopt;
    if ((mode == 5 || mode == 99) && rec.PHASE_NO != 2) return std::nullopt;
    // Mode 3 hands the dryness fraction to the property tasks; it only
    // counts for a state inside the saturation band.
    if (mode == 3 && rec.WET_TEXT[0] != 'J') return std::nullopt;
  }
  if (f.single && value == 0.0) return std::nullopt;
  // Direct mode reads the absolute pressure from P_GAUGE; modes 1 and 4
  // do not read it at all.
  if (name == "P_GAUGE" && (rec.MODE > 10000 || rec.MODE == 1 || rec.MODE == 4)) return std::nullopt;
  return value;
}

std::string shortest_text(const STEAM_REC& rec, const NumberField& f) {
  const std::optional<double> v = known(rec, f);
  if (!v) return {};
  return f.single ? host::shortest(static_cast<float>(*v)) : host::shortest(*v);
}

std::string message(const STEAM_REC& rec, std::string_view lang) {
  return host::to_utf8(lang == "de" ? std::string_view(rec.MSG_DE, 80) : std::string_view(rec.MSG_EN, 80));
}

std::string relief_input_error(const StateInput& in, double q_m, double alpha_w) {
  if (!(q_m > 0.0) || !std::isfinite(q_m)) return "--q-m, the mass flow in kg/h, must be greater than 0";
  if (!(alpha_w > 0.0 && alpha_w <= 1.0)) return "--alpha-w, the discharge coefficient, must lie in 0 < alpha_w <= 1";
  if (in.task) return "direct mode computes no relief coefficients: give the state as for modes 1, 2, 3 or 99";
  if (in.v || (in.mode && (*in.mode == 4 || *in.mode == 5)))
    return "modes 4 and 5 compute no relief coefficients: give the state as for modes 1, 2, 3 or 99";
  return {};
}

constexpr const char* kSaturatedWater =
    "no steam: x = 0 is saturated water, for which the pressure-medium coefficients of steam do not hold";

Relief size_relief(const Outcome& state, double q_m, double alpha_w) {
  const STEAM_REC& r = state.rec;
  Relief out;
  out.q_m = q_m;
  out.alpha_w = alpha_w;
  auto value = [&](std::string_view name) { return known(r, field(name)); };
  const std::optional<double> p0 = value("P_ABS"), psi = value("PSI"), kappa = value("KAPPA");
  if (!p0 || !kappa) {
    out.refused = r.PHASE_NO == 4 ? "the library computes no relief coefficients for water (PHASE_NO 4)"
                                  : "the library computed no relief coefficients for this state";
    return out;
  }
  // Modes 1 and 2 compute the coefficients of every state on the saturation
  // line, x = 0 too; the pressure-medium coefficients hold for steam, and
  // saturated water flashes as it discharges.
  if ((r.MODE == 1.0 || r.MODE == 2.0) && r.X == 0.0) {
    out.refused = kSaturatedWater;
    return out;
  }
  if (!(*p0 > kBackPressure)) {
    out.refused = fmt::format("no flow: p0 = {:g} bar abs is not above the back pressure of {:g} bar abs", *p0,
                              kBackPressure);
    return out;
  }
  if (!psi || *psi <= 0.01f) {
    out.refused = psi ? "no flow: the outflow function is at its floor of 0.01"
                      : "the library gives no outflow function for this state (negative isentropic exponent, "
                        "or the diagram's range in mode 99)";
    return out;
  }
  auto size = [&](std::string_view name, std::optional<double>& area, std::optional<double>& diameter) {
    const std::optional<double> k = value(name);
    if (!k) return false;
    area = *k * q_m / (alpha_w * *p0);
    diameter = std::sqrt(4.0 * *area / std::numbers::pi);
    return true;
  };
  size("PMC_PSI", out.area_pmc_psi, out.diameter_pmc_psi);
  if (!size("PMC", out.area_pmc, out.diameter_pmc)) out.pmc_note = "the diagram gives no coefficient for this state";
  if (!out.area_pmc_psi && !out.area_pmc) out.refused = "the library computed no pressure-medium coefficient";
  return out;
}

}  // namespace steam_host
