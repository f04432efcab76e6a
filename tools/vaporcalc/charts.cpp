/*
 * Traces each curve by asking the steam library for one state after another along a temperature or
 * pressure grid, collects the answers as points and hands them to an svg::Plot. A rejected state
 * turns into NaN and travels through the point lists as a gap, so one failed call does not stop a
 * diagram. Both charts go the same way: build the curves, fix the axes, draw lines, labels and
 * legend, then try to mark the caller's state. The SVG text is taken from the plot last, so it
 * contains the marker, and it is filled in even when the state could not be marked.
 */
#include "charts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "svg_plot.hpp"

namespace steam_host {
namespace {

constexpr double kCriticalT = 374.15;  // degC
constexpr double kCriticalP = 221.2;   // bar
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Entropy and enthalpy at (p, T, x) from tasks 64 and 512 of the state
// driver; inside the saturation band also both saturated phases.
struct Props {
  // NaN until both driver calls succeed, so a rejected state cannot pass for a real point at s =
  // 0, h = 0.
  double s = kNaN, h = kNaN;
  double s_liq = kNaN, h_liq = kNaN, s_vap = kNaN, h_vap = kNaN;
};

// Entropy and enthalpy come from two separate driver calls. If either fails, both are dropped,
// because a point with only one coordinate cannot be drawn.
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

// NaN on failure; callers test with isfinite before they use the pressure.
double saturation_pressure(double t) {
  const Outcome o = direct(1, 0.0, t, 0.0);
  return o.result == 0 ? o.rec.P_SAT : kNaN;
}

double saturation_temperature(double p_abs) {
  const Outcome o = direct(2, p_abs, 0.0, 0.0);
  return o.result == 0 ? o.rec.T_SAT : kNaN;
}

// Both ends are included when hi lies on the grid. The 1e-9 makes up for rounding: (0.95 - 0.6) /
// 0.05 may come out just under 7, and floor would then lose 0.95. Values are multiplied out from
// lo, so errors do not add up along the range. With hi below lo by more than rounding the result
// is empty.
std::vector<double> range(double lo, double hi, double step) {
  std::vector<double> v;
  const int n = static_cast<int>(std::floor((hi - lo) / step + 1e-9));
  for (int i = 0; i <= n; ++i) v.push_back(lo + step * i);
  return v;
}

// Gives n + 1 points with a constant ratio between neighbours, evenly spaced on a logarithmic
// axis. Needs lo and hi above zero and n at least 1.
std::vector<double> log_range(double lo, double hi, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(lo * std::pow(hi / lo, static_cast<double>(i) / n));
  return v;
}

// 1, 2, ..., 9 times each power of ten within the range.
std::vector<double> log_minor(double lo, double hi) {
  // Starts at the power of ten at or below lo and filters at both ends. For 1 to 800 the decades
  // are 1, 10 and 100, and 900 is dropped, which leaves 26 values. As k stops at 9, no value
  // appears twice.
  std::vector<double> v;
  for (double decade = std::pow(10.0, std::floor(std::log10(lo))); decade < hi; decade *= 10)
    for (int k = 1; k <= 9; ++k)
      if (decade * k >= lo && decade * k <= hi) v.push_back(decade * k);
  return v;
}

std::string state_caption(const STEAM_REC& r) {
  std::string c = fmt::format("p = {:.4g} bar abs, T = {:.2f} \u00B0C", r.P_ABS, r.T);
  for (const NumberField& f : number_fields())
    if (std::string_view(f.name) == "X")
      if (const std::optional<double> x = known(r, f)) c += fmt::format(", x = {:.4g}", *x);
  return c;
}

// No value has two causes here: the record has no number field of that name, or known() reports
// none for this state.
std::optional<double> field_value(const STEAM_REC& r, std::string_view name) {
  for (const NumberField& f : number_fields())
    if (name == f.name) return known(r, f);
  return std::nullopt;
}

const char* kSaturationColour = "#000000";
const char* kIsobarColour = "#1f5fa8";
const char* kIsothermColour = "#b8461b";
const char* kDrynessColour = "#6d6d6d";
const char* kMarkerColour = "#ffb300";

}  // namespace

Chart mollier_svg(const std::optional<Outcome>& state, bool full_range) {
  const double s_lo = full_range ? 0.0 : 4.2, s_hi = full_range ? 10.5 : 9.5;
  const double h_lo = full_range ? 0.0 : 2000.0, h_hi = full_range ? 4200.0 : 4000.0;
  svg::Axis x{s_lo, s_hi, false, "specific entropy s [kJ/(kg K)]",
              full_range ? range(0, 10, 1) : range(4.5, 9.5, 0.5), full_range ? range(0, 10.5, 0.25) : range(4.2, 9.5, 0.1)};
  svg::Axis y{h_lo, h_hi, false, "specific enthalpy h [kJ/kg]",
              full_range ? range(0, 4000, 500) : range(2000, 4000, 200), full_range ? range(0, 4200, 100) : range(2000, 4000, 50)};
  svg::Plot plot(full_range ? "Mollier h\u2013s diagram of water and steam (IFC-67), full range"
                            : "Mollier h\u2013s diagram of steam (IFC-67)",
                 x, y);

  // Saturation line: liquid side up to the critical point, vapour side back;
  // the lines of constant dryness between them.
  // Between 373.5 degC and the critical temperature the library's two
  // saturated phases are not apart (at 374.0 and 374.1 degC it returns one
  // state for both, off both branches): the line goes straight from 373.5
  // degC to the critical point.
  std::vector<double> temps = range(1, 369, 2);
  // The order matters: temperatures must rise and kCriticalT must come last, since the end of the
  // liquid branch is later taken as the critical point.
  for (double t : {370.0, 371.0, 372.0, 373.0, 373.5, kCriticalT}) temps.push_back(t);
  const std::vector<double> fractions = range(0.6, 0.95, 0.05);
  svg::Line liquid, vapour;
  std::vector<svg::Line> dryness(fractions.size());
  for (double t : temps) {
    const double p = saturation_pressure(t);
    if (!std::isfinite(p)) continue;
    // One call on the saturation line supplies both phases, so the dryness passed here only has to
    // be a valid one. The mixture points below need a call for each fraction.
    const Props pr = props(p, t, 1.0);
    liquid.push_back({pr.s_liq, pr.h_liq});
    vapour.push_back({pr.s_vap, pr.h_vap});
    for (std::size_t i = 0; i < fractions.size(); ++i) {
      const Props m = props(p, t, fractions[i]);
      dryness[i].push_back({m.s, m.h});
    }
  }
  const svg::Point critical = liquid.back();
  svg::Line dome = liquid;
  // The vapour branch is appended backwards, from the critical point down to 1 degC, so that the
  // outline is one continuous line. Appended forwards, it would jump from the top of the dome to
  // its lower right end.
  dome.insert(dome.end(), vapour.rbegin(), vapour.rend());

  const svg::Style dry{kDrynessColour, 0.9, "2 3"};
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    plot.line(dryness[i], dry);
    plot.curve_label(dryness[i], fmt::format("x = {:.2g}", fractions[i]), kDrynessColour, full_range ? 0.06 : 0.12);
  }

  // Isobars: liquid up to the saturation temperature, straight across the
  // two-phase region, then superheated steam.
  const svg::Style isobar{kIsobarColour, 1.1, ""};
  const std::vector<double> isobars =
      full_range ? std::vector<double>{0.1, 1, 10, 50, 100, 200, 300, 500, 780}
                 : std::vector<double>{0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 300, 500};
  for (double p : isobars) {
    // At and above the critical pressure there is no boiling. The NaN makes crossed start as true,
    // and the isobar becomes one unbroken curve.
    const double ts = p < kCriticalP ? saturation_temperature(p) : kNaN;
    svg::Line line;
    bool crossed = !std::isfinite(ts);
    for (double t : range(1, 789, 2)) {
      // The first grid temperature above saturation triggers both saturated points, computed at ts
      // itself. At 1 bar, ts is about 99.6 degC, so they go in between the grid values 99 and 101,
      // and the two-phase stretch starts and ends on the dome.
      if (!crossed && t > ts) {
        const Props sp = props(p, ts, 1.0);
        line.push_back({sp.s_liq, sp.h_liq});
        line.push_back({sp.s_vap, sp.h_vap});
        crossed = true;
      }
      // This close to saturation a grid point adds nothing to the two exact saturated points and
      // could fall on either side of the boundary.
      if (std::isfinite(ts) && std::abs(t - ts) < 0.05) continue;
      // The dryness tells the driver which side is meant: 1 for steam above ts, 0 for liquid and
      // for isobars without a saturation temperature.
      const Props pr = props(p, t, std::isfinite(ts) && t > ts ? 1.0 : 0.0);
      line.push_back({pr.s, pr.h});
    }
    plot.line(line, isobar);
    plot.curve_label(line, fmt::format("{:g} bar", p), kIsobarColour, 0.8);
  }

  // Isotherms on the steam side (in the two-phase region they are isobars).
  const svg::Style isotherm{kIsothermColour, 1.1, "6 3"};
  const std::vector<double> isotherms = full_range ? range(100, 700, 100) : range(100, 750, 50);
  for (double t : isotherms) {
    const double ps = t < kCriticalT ? saturation_pressure(t) : kNaN;
    svg::Line line;
    // Up to the highest isobar drawn.
    for (double p : log_range(0.01, isobars.back(), 120)) {
      // Pressure rises along the grid, so the rest of it would be liquid. Stopping 0.2 % short
      // keeps clear of the boundary: at 100 degC, with ps about 1.013 bar, the loop ends at 1.011
      // bar. The exact saturated point is added after the loop.
      if (std::isfinite(ps) && p >= ps * 0.998) break;
      const Props pr = props(p, t, 1.0);
      line.push_back({pr.s, pr.h});
    }
    if (std::isfinite(ps)) {
      const Props s = props(ps, t, 1.0);
      line.push_back({s.s_vap, s.h_vap});
    }
    // From high pressure to low: labels toward the right edge, where the
    // isotherms run level.
    std::reverse(line.begin(), line.end());
    plot.line(line, isotherm);
    plot.curve_label(line, fmt::format("{:g} \u00B0C", t), kIsothermColour, 0.9);
  }

  const svg::Style sat{kSaturationColour, 2.2, ""};
  plot.line(dome, sat);
  plot.curve_label(vapour, "x = 1", kSaturationColour, full_range ? 0.3 : 0.35);
  if (full_range) plot.curve_label(liquid, "x = 0", kSaturationColour, 0.5);
  plot.point(critical, fmt::format("critical point {:g} \u00B0C, {:g} bar", kCriticalT, kCriticalP),
             kSaturationColour);

  plot.legend("saturation line, critical point", sat);
  plot.legend("dryness x = 0.6 \u2026 0.95", dry);
  plot.legend("isobars (bar abs)", isobar);
  plot.legend("isotherms (\u00B0C)", isotherm);

  Chart chart;
  if (state) {
    // Both coordinates are needed. A state can be valid and still lack them, because not every
    // calculation computes entropy and enthalpy.
    const std::optional<double> s = field_value(state->rec, "S"), h = field_value(state->rec, "H");
    if (!s || !h) {
      chart.not_drawn = "the state has no entropy and enthalpy to draw (this calculation does not compute them)";
    } else if (!plot.inside({*s, *h})) {
      chart.not_drawn = fmt::format(
          "the state (s = {:.4g} kJ/(kg K), h = {:.5g} kJ/kg) lies outside the chart (s {:g} \u2026 {:g}, h {:g} "
          "\u2026 {:g}){}",
          *s, *h, s_lo, s_hi, h_lo, h_hi, full_range ? "" : "; --full-range shows the whole range");
    } else {
      plot.marker({*s, *h}, state_caption(state->rec), kMarkerColour);
    }
  }
  chart.svg = plot.str();
  return chart;
}

// Samples the coefficient over pressure for saturated steam and ten isotherms, sets the vertical
// axis from the values found, then draws. The axis can therefore be built only after all curves
// are complete.
Chart pmc_svg(const std::optional<Outcome>& state) {
  // The pressures of the digitised diagram and a fine grid between them.
  std::vector<double> pressures = log_range(1.2, 400, 160);
  // The listed pressures are hit exactly, which the logarithmic grid alone would not do. Sorting
  // then merges both sets, as the points of a line must follow in order of pressure; a pressure
  // that occurs twice just repeats its point.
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
    // The input takes gauge pressure, to which 1.0 bar is added, so 1.2 bar absolute goes in as
    // 0.2.
    in.p_gauge = p - 1.0;
    // std::get throws if prepare returns a message instead of a record, so the quantities set here
    // must name a mode.
    saturated.push_back({p, value(run(std::get<STEAM_REC>(prepare(in))))});
  }
  // Must stay the first entry: the drawing loop recognises saturated steam by index 0.
  curves.emplace_back("saturated steam", saturated);
  for (double t = 200; t <= 650; t += 50) {
    svg::Line line;
    for (double p : pressures) {
      StateInput in;
      in.t = t;
      in.p_gauge = p - 1.0;
      const Outcome o = run(std::get<STEAM_REC>(prepare(in)));
      // States with another PHASE_NO become gaps but keep their pressure.
      line.push_back({p, o.rec.PHASE_NO == 3 ? value(o) : kNaN});
    }
    curves.emplace_back(fmt::format("{:g} \u00B0C", t), line);
  }
  // These starting values are also the least span of the axis, should no curve have a finite
  // value.
  double top = 2.0, bottom = 1.5;
  for (const auto& [name, line] : curves)
    for (const svg::Point& p : line)
      if (std::isfinite(p.y)) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
      }
  // Rounds outward to quarters with at least 0.1 to spare. A top of 2.0 gives ceil(8.4) / 4 =
  // 2.25, a bottom of 1.5 gives floor(5.6) / 4 = 1.25. Both limits thus fall on the 0.25 ticks.
  top = std::ceil(top * 4 + 0.4) / 4;
  bottom = std::floor(bottom * 4 - 0.4) / 4;
  svg::Axis x{1, 800, true, "absolute pressure p [bar]", {1, 2, 5, 10, 20, 50, 100, 200, 500}, log_minor(1, 800)};
  svg::Axis y{bottom, top, false, "pressure-medium coefficient [mm\u00B2 bar h/kg]", range(bottom, top, 0.25),
              range(bottom, top, 0.05)};
  svg::Plot plot("Pressure-medium coefficient of steam (back pressure 1 bar)", x, y);
  // Ten isotherms in colours that stay apart (also for colour-blind
  // readers), solid and dashed in turn; saturated steam thick and black.
  static const char* const palette[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                        "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#7f7f7f"};
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const auto& [name, line] = curves[i];
    const bool sat = i == 0;
    // The index i - 1 is evaluated only for isotherms; for i = 0 it would wrap around, being
    // unsigned. Odd entries are solid, so 200 degC is solid and 250 degC dashed.
    const svg::Style style{sat ? kSaturationColour : palette[(i - 1) % 10], sat ? 2.4 : 1.5,
                           sat || i % 2 == 1 ? "" : "7 3"};
    plot.line(line, style);
    // Gaps are removed for the label only, so that it sits at the last real point even where the
    // curve stops before 400 bar.
    svg::Line shown;
    for (const svg::Point& p : line)
      if (std::isfinite(p.y)) shown.push_back(p);
    plot.end_label(shown, name, style.colour);
  }
  plot.legend("saturated steam", {kSaturationColour, 2.4, ""});
  plot.legend("superheated steam, one curve per temperature", {palette[0], 1.5, ""});

  Chart chart;
  if (state) {
    const std::optional<double> pmc = field_value(state->rec, "PMC"), p = field_value(state->rec, "P_ABS");
    if (!pmc || !p) {
      chart.not_drawn = "the state has no pressure-medium coefficient from the diagram to draw";
    } else if (!plot.inside({*p, *pmc})) {
      chart.not_drawn = fmt::format("the state (p = {:g} bar, coefficient {:.4g}) lies outside the chart", *p, *pmc);
    } else {
      // The second coefficient is optional: without it the caption just leaves out the bracket.
      const std::optional<double> from_psi = field_value(state->rec, "PMC_PSI");
      plot.marker({*p, *pmc},
                  fmt::format("{}: {:.3f}{}", state_caption(state->rec), *pmc,
                              from_psi ? fmt::format(" (from \u03C8: {:.3f})", *from_psi) : std::string()),
                  kMarkerColour);
    }
  }
  chart.svg = plot.str();
  return chart;
}

}  // namespace steam_host
