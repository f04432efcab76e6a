#include "charts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "svg_plot.hpp"

namespace steam_host {
namespace {

constexpr double kCriticalT = 374.15;    // degC
constexpr double kCriticalP = 221.2;     // bar
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Entropy and enthalpy at (p, T, x) from tasks 64 and 512 of the state
// driver; inside the saturation band also both saturated phases.
struct Props {
  double s = kNaN, h = kNaN;
  double s_liq = kNaN, h_liq = kNaN, s_vap = kNaN, h_vap = kNaN;
};

Props props(double p_abs, double t, double x) {
  Props pr;
  const Outcome s = direct(64, p_abs, t, x);
  const Outcome h = direct(512, p_abs, t, x);
  if (s.result != 0 || h.result != 0) return pr;
  pr.s = s.rec.S;
  pr.h = h.rec.H;
  pr.s_liq = s.rec.S_LIQ;
  pr.s_vap = s.rec.S_VAP;
  pr.h_liq = h.rec.H_LIQ;
  pr.h_vap = h.rec.H_VAP;
  return pr;
}

double saturation_pressure(double t) {
  const Outcome o = direct(1, 0.0, t, 0.0);
  return o.result == 0 ? o.rec.P_SAT : kNaN;
}

double saturation_temperature(double p_abs) {
  const Outcome o = direct(2, p_abs, 0.0, 0.0);
  return o.result == 0 ? o.rec.T_SAT : kNaN;
}

std::vector<double> range(double lo, double hi, double step) {
  std::vector<double> v;
  for (double t = lo; t < hi - 1e-9; t += step) v.push_back(t);
  v.push_back(hi);
  return v;
}

std::vector<double> log_range(double lo, double hi, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(lo * std::pow(hi / lo, static_cast<double>(i) / n));
  return v;
}

std::string state_caption(const STEAM_REC& r) {
  std::string c = fmt::format("p = {:.4g} bar abs, T = {:.2f} \u00B0C", r.P_ABS, r.T);
  for (const NumberField& f : number_fields())
    if (std::string_view(f.name) == "X")
      if (const std::optional<double> x = known(r, f)) c += fmt::format(", x = {:.4g}", *x);
  return c;
}

const char* kSaturationColour = "#b00020";
const char* kIsobarColour = "#1f4e79";
const char* kIsothermColour = "#2e7d32";
const char* kDrynessColour = "#7f7f7f";

}  // namespace

std::string mollier_svg(const std::optional<Outcome>& state) {
  svg::Axis x{0, 10.5, false, "specific entropy s [kJ/(kg K)]", range(0, 10, 1)};
  svg::Axis y{0, 4200, false, "specific enthalpy h [kJ/kg]", range(0, 4000, 500)};
  svg::Plot plot("Mollier h\u2013s diagram of water and steam (IFC-67)", x, y);

  // Saturation line: liquid side up to the critical point, vapour side back.
  std::vector<double> temps = range(1, 370, 3);
  for (double t : {371.0, 372.0, 373.0, 373.5, 374.0, 374.1}) temps.push_back(t);
  svg::Line liquid, vapour;
  std::vector<std::pair<double, svg::Line>> dryness = {{0.9, {}}, {0.8, {}}, {0.7, {}}};
  for (double t : temps) {
    const double p = saturation_pressure(t);
    if (!std::isfinite(p)) continue;
    const Props pr = props(p, t, 1.0);
    liquid.push_back({pr.s_liq, pr.h_liq});
    vapour.push_back({pr.s_vap, pr.h_vap});
    for (auto& [xd, line] : dryness) {
      const Props m = props(p, t, xd);
      line.push_back({m.s, m.h});
    }
  }
  svg::Line dome = liquid;
  dome.insert(dome.end(), vapour.rbegin(), vapour.rend());
  const svg::Style sat{kSaturationColour, 2.2, ""};
  plot.line(dome, sat);
  plot.legend("saturation line (x = 0 and x = 1)", sat);
  const svg::Style dry{kDrynessColour, 0.9, "2 3"};
  for (const auto& [xd, line] : dryness) {
    plot.line(line, dry);
    if (!line.empty()) plot.label(line.front(), fmt::format("x = {:g}", xd), kDrynessColour, 2, -2);
  }
  plot.legend("dryness fraction x = 0.7, 0.8, 0.9", dry);

  // Isobars: liquid up to the saturation temperature, straight across the
  // two-phase region, then superheated steam.
  const svg::Style isobar{kIsobarColour, 1.1, ""};
  for (double p : {0.1, 1.0, 10.0, 50.0, 100.0, 200.0, 300.0, 500.0, 780.0}) {
    const double ts = p < kCriticalP ? saturation_temperature(p) : kNaN;
    svg::Line line;
    bool crossed = !std::isfinite(ts);
    for (double t : range(1, 790, 4)) {
      if (!crossed && t > ts) {
        // Crossing the saturation temperature: both saturated states.
        const Props sp = props(p, ts, 1.0);
        line.push_back({sp.s_liq, sp.h_liq});
        line.push_back({sp.s_vap, sp.h_vap});
        crossed = true;
      }
      if (std::isfinite(ts) && std::abs(t - ts) < 0.05) continue;
      const Props pr = props(p, t, std::isfinite(ts) && t > ts ? 1.0 : 0.0);
      line.push_back({pr.s, pr.h});
    }
    plot.line(line, isobar);
    plot.curve_label(line, fmt::format("{:g} bar", p), kIsobarColour);
  }
  plot.legend("isobars, bar abs", isobar);

  // Isotherms on the steam side (in the two-phase region they are isobars).
  const svg::Style isotherm{kIsothermColour, 1.1, "6 3"};
  for (double t : {100.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0}) {
    const double ps = t < kCriticalT ? saturation_pressure(t) : kNaN;
    svg::Line line;
    for (double p : log_range(0.1, 780, 70)) {
      if (std::isfinite(ps) && p >= ps * 0.998) break;
      const Props pr = props(p, t, 1.0);
      line.push_back({pr.s, pr.h});
    }
    if (std::isfinite(ps)) {
      const Props s = props(ps, t, 1.0);
      line.push_back({s.s_vap, s.h_vap});
    }
    plot.line(line, isotherm);
    // From high pressure to low, so that the label sits at the right edge.
    plot.curve_label(svg::Line(line.rbegin(), line.rend()), fmt::format("{:g} \u00B0C", t), kIsothermColour);
  }
  plot.legend("isotherms, \u00B0C", isotherm);

  if (state && std::isfinite(state->rec.S) && std::isfinite(state->rec.H))
    plot.marker({state->rec.S, state->rec.H}, state_caption(state->rec), "#ffb300");
  return plot.str();
}

std::string pmc_svg(const std::optional<Outcome>& state) {
  // The pressures of the digitised diagram and a fine grid between them.
  std::vector<double> pressures = log_range(1.2, 400, 120);
  for (double p : {1.2, 2.0, 5.0, 10.0, 20.0, 30.0, 50.0, 80.0, 100.0, 150.0, 200.0, 220.0, 250.0, 300.0, 350.0, 400.0})
    pressures.push_back(p);
  std::sort(pressures.begin(), pressures.end());
  // A pressure-medium coefficient of 0 is where the diagram has no value
  // (or the library rejected the state): the curve breaks there.
  auto value = [](const Outcome& o) {
    return o.result == 0 && std::isfinite(o.rec.PMC) && o.rec.PMC != 0.0f ? double{o.rec.PMC} : kNaN;
  };
  std::vector<std::pair<std::string, svg::Line>> curves;
  svg::Line saturated;
  for (double p : pressures) {
    StateInput in;
    in.x = 1.0;
    in.p_gauge = p - 1.0;
    STEAM_REC r = std::get<STEAM_REC>(prepare(in));
    saturated.push_back({p, value(run(r))});
  }
  curves.emplace_back("saturated steam", saturated);
  for (double t = 200; t <= 650; t += 50) {
    svg::Line line;
    for (double p : pressures) {
      StateInput in;
      in.t = t;
      in.p_gauge = p - 1.0;
      STEAM_REC r = std::get<STEAM_REC>(prepare(in));
      const Outcome o = run(r);
      line.push_back({p, o.rec.PHASE_NO == 3 ? value(o) : kNaN});
    }
    curves.emplace_back(fmt::format("{:g} \u00B0C", t), line);
  }
  double top = 2.0, bottom = 1.5;
  for (const auto& [name, line] : curves)
    for (const svg::Point& p : line)
      if (std::isfinite(p.y)) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
      }
  top = std::ceil(top * 4 + 0.4) / 4;
  bottom = std::floor(bottom * 4 - 0.4) / 4;
  svg::Axis x{1, 800, true, "absolute pressure p [bar]", {1, 2, 5, 10, 20, 50, 100, 200, 500}};
  svg::Axis y{bottom, top, false, "pressure-medium coefficient", range(bottom, top, 0.25)};
  svg::Plot plot("Pressure-medium coefficient of steam (back pressure 1 bar)", x, y);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const auto& [name, line] = curves[i];
    const bool sat = i == 0;
    const double hue = static_cast<double>(i - 1) / static_cast<double>(curves.size() - 1);
    const std::string colour =
        sat ? kSaturationColour
            : fmt::format("#{:02x}{:02x}{:02x}", static_cast<int>(30 + 180 * hue), 80, static_cast<int>(200 - 170 * hue));
    const svg::Style style{colour, sat ? 2.2 : 1.2, ""};
    plot.line(line, style);
    // Label each isotherm at its last point with a value.
    for (auto it = line.rbegin(); it != line.rend(); ++it)
      if (std::isfinite(it->y)) {
        plot.label(*it, name, colour, 4, sat ? 14 : -3);
        break;
      }
    if (sat) plot.legend("saturated steam", style);
  }
  plot.legend("superheated steam, one curve per temperature", {"#6a50a0", 1.2, ""});
  if (state && std::isfinite(state->rec.PMC) && std::isfinite(state->rec.P_ABS))
    plot.marker({state->rec.P_ABS, double{state->rec.PMC}},
                fmt::format("{}: {:.3f} (from \u03C8: {:.3f})", state_caption(state->rec), state->rec.PMC,
                            state->rec.PMC_PSI),
                "#ffb300");
  return plot.str();
}

}  // namespace steam_host
