#include "relief/pressure_medium.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "relief/outflow_function.hpp"
#include "relief/pressure_medium_diagram.hpp"
#include "units.hpp"

namespace vaporcalc::relief {
namespace {

constexpr float kZeroCelsiusF = static_cast<float>(kZeroCelsius);
static_assert(kZeroCelsiusF == 273.15f);
constexpr float kLowPressure = 2.0f;       // bar: below it the outflow correction applies
constexpr float kSupercritical = 220.0f;   // bar: above it the diagram starts at 450 degC
constexpr float kSupercriticalTmin = 450.0f;
constexpr std::int32_t kHighestDegree = 650;

constexpr std::string_view kRangeDe = "01ERROR > Diagrammgrenzen \x81" "berschritten";
constexpr std::string_view kRangeEn = "02ERROR > Diagrammgrenzen \x81" "berschritten";
constexpr std::string_view kSuperheatDe =
    "01ERROR > F\xFC" "r \xDC" "berhitzten Dampf Druck/Temperatur zu niedrig";
constexpr std::string_view kSuperheatEn =
    "02ERROR > F\xFC" "r \xDC" "berhitzten Dampf Druck/Temperatur zu niedrig";

void reject(Text80& msg_de, Text80& msg_en, std::string_view de, std::string_view en) {
  alle::assign(msg_de, de);
  alle::assign(msg_en, en);
}

// True when t * 100 can be cut toward zero to an int32 (false for NaN).
bool fits_whole_hundredths(double t) {
  const double hundredths = t * 100.0;
  return hundredths > -2147483649.0 && hundredths < 2147483648.0;
}

// Whole degrees of t: t * 100 cut toward zero, then divided by 100 in
// integer arithmetic.
std::int32_t whole_degrees(double t) { return static_cast<std::int32_t>(t * 100.0) / 100; }

bool outside_diagram(float p, double t, std::int32_t m, std::int32_t phase_no) {
  return (p > kSupercritical && t < kSupercriticalTmin) || p < kDiagramP.front() || p > kDiagramP.back() ||
         (phase_no == 2 && p > kSupercritical) || m > kHighestDegree;
}

// Smallest index i from 1 upward (0-based) with p <= kDiagramP[i]; p lies within
// the grid.
std::size_t pressure_interval(float p) {
  std::size_t i = 1;
  while (p > kDiagramP[i]) ++i;
  return i;
}

// Smallest index j from 1 upward (0-based) with m <= kDiagramTt[j]; m is at most
// the last grid temperature.
std::size_t temperature_interval(std::int32_t m) {
  std::size_t j = 1;
  while (static_cast<float>(m) > kDiagramTt[j]) ++j;
  return j;
}

float along_pressure(const DiagramRow& x, std::size_t i, float l) {
  return static_cast<float>(static_cast<double>(x[i - 1]) +
                            (static_cast<double>(x[i]) - static_cast<double>(x[i - 1])) *
                                static_cast<double>(l));
}

}  // namespace

void B_X(Text80& msg_de, Text80& msg_en, const float& p, const float& p_back, float& kappa,
         float& t_abs, const std::int32_t& phase_no, float& pmc) {
  const float t = static_cast<float>(static_cast<double>(t_abs) - static_cast<double>(kZeroCelsiusF));
  // A pressure or temperature that is not a finite number lies outside the
  // diagram; so does a temperature whose hundredths do not fit an integer.
  if (!std::isfinite(p) || !fits_whole_hundredths(t)) {
    reject(msg_de, msg_en, kRangeDe, kRangeEn);
    return;
  }
  const std::int32_t m = whole_degrees(t);
  if (outside_diagram(p, t, m, phase_no)) {
    reject(msg_de, msg_en, kRangeDe, kRangeEn);
    return;
  }

  const std::size_t i = pressure_interval(p);
  const double lg_lo = std::log10(static_cast<double>(kDiagramP[i - 1]));
  const float l = static_cast<float>((std::log10(static_cast<double>(p)) - lg_lo) /
                                     (std::log10(static_cast<double>(kDiagramP[i])) - lg_lo));
  float ts = 0.0f;
  if (p <= kSupercritical) {
    ts = static_cast<float>(static_cast<double>(kDiagramTs[i - 1]) +
                            (static_cast<double>(kDiagramTs[i]) - static_cast<double>(kDiagramTs[i - 1])) *
                                static_cast<double>(l));
  }

  if (phase_no == 2 || phase_no == 6) {
    pmc = along_pressure(kDiagramXs, i, l);
    if (phase_no == 2) {
      t_abs = static_cast<float>(static_cast<double>(ts) + static_cast<double>(kZeroCelsiusF));
    }
  } else if (phase_no == 3) {
    if (p <= kSupercritical && static_cast<double>(t) < static_cast<double>(ts) - 1.0) {
      reject(msg_de, msg_en, kSuperheatDe, kSuperheatEn);
      return;
    }
    const std::size_t j = temperature_interval(m);
    const double x_lo = along_pressure(kDiagramXt[j - 1], i, l);
    const double x_hi = along_pressure(kDiagramXt[j], i, l);
    const double tt_lo = kDiagramTt[j - 1];
    const double tt_hi = kDiagramTt[j];
    pmc = static_cast<float>(x_lo + (x_hi - x_lo) * (static_cast<double>(t) - tt_lo) /
                                        (tt_hi - tt_lo));
  }

  if (p < kLowPressure) {
    const float no_back_pressure = 0.0f;
    float psi_critical = 0.0f;
    float psi_actual = 0.0f;
    B_PSI(p, no_back_pressure, kappa, psi_critical);
    B_PSI(p, p_back, kappa, psi_actual);
    pmc = static_cast<float>(static_cast<double>(psi_critical) * static_cast<double>(pmc) /
                             static_cast<double>(psi_actual));
  }
}

}  // namespace vaporcalc::relief
