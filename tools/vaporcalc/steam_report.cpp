/*
 * Turns a finished calculation into aligned text for the terminal or into a JSON object, for a
 * plain state and for a relief sizing. Numeric result fields pass through known() first, so a
 * quantity the mode did not produce is never shown as a number: the state table names it in a
 * closing line, the JSON holds null. The line that repeats the input reads the record directly
 * instead. The relief JSON extends the state's object, while the relief table has its own shorter
 * layout. Nothing here calls the library; the record must already be filled.
 */
#include "steam_report.hpp"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "host_json.hpp"
#include "host_text.hpp"

namespace steam_host {
namespace {

// One titled block of the state table. The names must match number_fields() exactly, because
// field() answers an unknown name with its first entry, T.
struct Section {
  const char* title;
  std::vector<const char*> names;
};

// P_GAUGE is the one numeric field without a section: the table shows it only in the "given" line,
// so it is never listed as not computed either.
const std::vector<Section>& sections() {
  static const std::vector<Section> s = {
      {"state", {"P_ABS", "T", "X", "V", "RHO", "S", "H"}},
      {"saturation line", {"P_SAT", "T_SAT"}},
      {"saturated vapour", {"V_VAP", "RHO_VAP", "S_VAP", "H_VAP"}},
      {"saturated liquid", {"V_LIQ", "RHO_LIQ", "S_LIQ", "H_LIQ"}},
      {"relief coefficients", {"KAPPA", "PSI", "PMC_PSI", "PMC"}},
  };
  return s;
}

// Rebuilds the input from the record after the call, choosing the quantities by MODE.
std::string given_line(const STEAM_REC& r) {
  auto num = [](double v) { return fmt::format("{:g}", v); };
  if (r.MODE > 10000) {
    // What the task reads (after the call, T and X of task 1024 are results).
    const TaskInputs reads = task_inputs(static_cast<uint32_t>(r.MODE - 10000.0));
    std::vector<std::string> given;
    if (reads.p) given.push_back(fmt::format("p = {} bar abs", num(r.P_GAUGE)));
    if (reads.t) given.push_back(fmt::format("T = {} \u00B0C", num(r.T)));
    if (reads.x) given.push_back(fmt::format("x = {}", num(r.X)));
    if (reads.v) given.push_back(fmt::format("v = {} m\u00B3/kg", num(r.V)));
    if (reads.h) given.push_back(fmt::format("h = {} kJ/kg", num(r.H)));
    return given.empty() ? std::string("nothing the task reads") : fmt::format("{}", fmt::join(given, ", "));
  }
  switch (static_cast<int>(r.MODE)) {
    case 1: return fmt::format("T = {} \u00B0C, x = {}", num(r.T), num(r.X));
    case 2: return fmt::format("p = {} bar gauge, x = {}", num(r.P_GAUGE), num(r.X));
    case 3:
      // The dryness fraction counts only for a state in the saturation band.
      return fmt::format("p = {} bar gauge, T = {} \u00B0C{}", num(r.P_GAUGE), num(r.T),
                         r.WET_TEXT[0] == 'J' ? fmt::format(", x = {}", num(r.X)) : std::string());
    case 4: return fmt::format("T = {} \u00B0C, v = {} m\u00B3/kg", num(r.T), num(r.V));
    // Modes 5 and 99 take the same pair, pressure and enthalpy.
    default: return fmt::format("p = {} bar gauge, h = {} kJ/kg", num(r.P_GAUGE), num(r.H));
  }
}

}  // namespace

std::string phase_description(const STEAM_REC& rec) {
  if (host::is_blank(rec.PHASE_TEXT, 12)) return {};
  const std::optional<double> x = known(rec, field("X"));
  // The comparisons are exact, so x = 0.999 is already wet steam. Without a known x the wording
  // stays neutral, as in mode 4, where known() withholds X.
  const char* saturated = !x ? "saturation state" : *x == 1.0 ? "saturated steam" : *x == 0.0 ? "saturated water"
                                                                                              : "wet steam";
  const char* gloss = rec.PHASE_NO == 4   ? "water"
                      : rec.PHASE_NO == 2 ? saturated
                      : rec.PHASE_NO == 3 ? "superheated steam"
                                          : "phase";
  return fmt::format("{} ({}, PHASE_NO {})", host::to_utf8(rec.PHASE_TEXT), gloss, rec.PHASE_NO);
}

// Neither the result code nor the library's message appears in this table; a caller has to report
// them separately.
std::string state_table(const Outcome& out) {
  const STEAM_REC& r = out.rec;
  std::string s = fmt::format("Steam state, {}\n  given: {}\n", mode_description(r.MODE), given_line(r));
  auto line = [&](std::string_view label, std::string_view value) {
    // Two blanks plus 36 columns match the four plus 34 of the section rows, so values here start
    // where the field names start there.
    s += fmt::format("  {:<36}{}\n", label, value);
  };
  if (const std::string phase = phase_description(r); !phase.empty()) line("phase", phase);
  if (!host::is_blank(r.REGION_TEXT, 80)) line("sub-region", host::to_utf8(r.REGION_TEXT));
  if (!host::is_blank(r.WET_TEXT, 4))
    line("two-phase", fmt::format("{} ({})", host::to_utf8(r.WET_TEXT), r.WET_TEXT[0] == 'J' ? "yes" : "no"));
  std::vector<std::string> missing;
  for (const Section& sec : sections()) {
    std::string rows;
    for (const char* name : sec.names) {
      const NumberField& f = field(name);
      const std::optional<double> v = known(r, f);
      if (!v) {
        missing.emplace_back(f.name);
        continue;
      }
      // The format comes from the field table at run time, hence fmt::runtime. A field without a
      // unit gets no trailing blank.
      rows += fmt::format("    {:<34}{:<9}{:>14}{}{}\n", f.label, f.name, fmt::format(fmt::runtime(f.format), *v),
                          *f.unit ? " " : "", f.unit);
    }
    // A section whose fields are all unknown loses its title too.
    if (!rows.empty()) s += fmt::format("  {}\n{}", sec.title, rows);
  }
  if (!missing.empty()) s += fmt::format("  not computed for this state: {}\n", fmt::join(missing, ", "));
  return s;
}

// The keys keep their order of insertion, so the order of these assignments is the order of the
// output.
nlohmann::ordered_json state_json(const Outcome& out) {
  const STEAM_REC& r = out.rec;
  using nlohmann::ordered_json;
  auto text = [](const auto& field, std::size_t used) -> ordered_json {
    return host::is_blank(field, used) ? ordered_json() : ordered_json(host::to_utf8(field));
  };
  auto number = [&](const char* name) -> ordered_json {
    const NumberField& f = field(name);
    const std::optional<double> v = known(r, f);
    if (!v) return nullptr;
    // The getter widened the float to double; narrowing restores it exactly. Otherwise 0.1f would
    // be passed on as 0.10000000149011612.
    return f.single ? host::json_number(static_cast<float>(*v)) : host::json_number(*v);
  };
  // Record order.
  ordered_json j;
  j["RESULT"] = out.result;
  // In direct mode this is 10000 plus the task word, for example 10032 for task 32.
  j["MODE"] = r.MODE;
  for (const char* n : {"T", "P_GAUGE", "X"}) j[n] = number(n);
  j["MSG_DE"] = text(r.MSG_DE, 80);
  j["MSG_EN"] = text(r.MSG_EN, 80);
  j["REGION_TEXT"] = text(r.REGION_TEXT, 80);
  for (const char* n : {"P_ABS", "P_SAT", "V_VAP", "S_VAP", "H_VAP", "V_LIQ", "S_LIQ", "H_LIQ", "T_SAT", "V", "S", "H",
                        "RHO_VAP", "RHO_LIQ", "RHO"})
    j[n] = number(n);
  j["WET_TEXT"] = text(r.WET_TEXT, 4);
  j["KAPPA"] = number("KAPPA");
  j["PHASE_TEXT"] = text(r.PHASE_TEXT, 12);
  // Modes 1 and 2 hand in PHASE_NO 2 and determine no phase.
  j["PHASE_NO"] = host::is_blank(r.PHASE_TEXT, 12) ? ordered_json() : ordered_json(r.PHASE_NO);
  for (const char* n : {"PMC_PSI", "PMC", "PSI"}) j[n] = number(n);
  return j;
}

std::string relief_table(const Outcome& state, const Relief& relief) {
  const STEAM_REC& r = state.rec;
  std::string s = fmt::format("Relief sizing, {}\n  given: {}; q_m = {:g} kg/h, \u03B1_w = {:g}\n",
                              mode_description(r.MODE), given_line(r), relief.q_m, relief.alpha_w);
  if (const std::string phase = phase_description(r); !phase.empty()) s += fmt::format("  {:<36}{}\n", "phase", phase);
  auto row = [&](std::string_view label, std::string_view name, std::string value, std::string_view unit) {
    // Name and value take 11 + 12 columns instead of the state table's 9 + 14, which makes room
    // for A0_PMC_PSI at the same total width.
    s += fmt::format("    {:<34}{:<11}{:>12}{}{}\n", label, name, value, unit.empty() ? "" : " ", unit);
  };
  auto number = [&](const char* name) {
    const NumberField& f = field(name);
    const std::optional<double> v = known(r, f);
    // An unknown field is left out silently here, unlike in the state table.
    if (v) row(f.label, f.name, fmt::format(fmt::runtime(f.format), *v), f.unit);
  };
  s += "  state before the device\n";
  number("P_ABS");
  number("T");
  number("KAPPA");
  number("PSI");
  row("back pressure of \u03C8", "P_BACK", fmt::format("{:.5f}", kBackPressure), "bar");
  if (!relief.refused.empty()) return s;  // the reason goes to standard error
  auto sizing = [&](const char* title, const char* coefficient, const std::optional<double>& area,
                    const std::optional<double>& diameter, const char* a_name, const char* d_name) {
    s += fmt::format("  {}\n", title);
    number(coefficient);
    // size_relief() sets area and diameter together, so testing the area covers both. With K = 2,
    // q_m = 1000, alpha_w = 0.5 and p0 = 10 the area is 400.00 and the diameter 22.568.
    if (!area) return;
    row("required flow area A\u2080", a_name, fmt::format("{:.2f}", *area), "mm\u00B2");
    row("flow diameter d\u2080", d_name, fmt::format("{:.3f}", *diameter), "mm");
  };
  sizing("with the diagram coefficient", "PMC", relief.area_pmc, relief.diameter_pmc, "A0_PMC", "D0_PMC");
  // Printed directly below the diagram heading, which otherwise has no rows when PMC is unknown.
  if (!relief.pmc_note.empty()) s += fmt::format("    {}\n", relief.pmc_note);
  sizing("with the coefficient from \u03C8", "PMC_PSI", relief.area_pmc_psi, relief.diameter_pmc_psi, "A0_PMC_PSI",
         "D0_PMC_PSI");
  return s;
}

nlohmann::ordered_json relief_json(const Outcome& state, const Relief& relief) {
  nlohmann::ordered_json j = state_json(state);
  j["Q_M"] = relief.q_m;
  j["ALPHA_W"] = relief.alpha_w;
  j["P_BACK"] = kBackPressure;
  j["A0_PMC"] = host::json_number(relief.area_pmc);
  j["D0_PMC"] = host::json_number(relief.diameter_pmc);
  j["A0_PMC_PSI"] = host::json_number(relief.area_pmc_psi);
  j["D0_PMC_PSI"] = host::json_number(relief.diameter_pmc_psi);
  // Null means the state was sized; a text explains why the four area and diameter values are
  // null.
  j["REFUSED"] = relief.refused.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(relief.refused);
  return j;
}

}  // namespace steam_host
