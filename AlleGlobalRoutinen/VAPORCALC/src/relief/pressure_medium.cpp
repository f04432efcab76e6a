#include "relief/pressure_medium.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "relief/outflow_function.hpp"
#include "units.hpp"

namespace vaporcalc::relief {
namespace {

constexpr std::size_t kPressures = 16;
constexpr std::size_t kSaturationPoints = 12;
constexpr std::size_t kTemperatures = 12;

// Pressure grid, bar.
constexpr std::array<float, kPressures> kP = {1.2f, 2.0f,   5.0f,   10.0f,  20.0f,  30.0f,
                                              50.0f, 80.0f, 100.0f, 150.0f, 200.0f, 220.0f,
                                              250.0f, 300.0f, 350.0f, 400.0f};

// The diagram's saturation temperatures at the first twelve pressures, degC.
constexpr std::array<float, kSaturationPoints> kTs = {104.81f, 120.23f, 151.84f, 179.88f,
                                                      212.37f, 233.84f, 263.91f, 294.97f,
                                                      310.96f, 342.13f, 365.7f,  373.69f};

// Saturated-steam curve over the pressure grid.
constexpr std::array<float, kPressures> kXs = {1.84f, 1.84f, 1.90f, 1.93f, 1.95f, 1.97f,
                                               1.97f, 1.95f, 1.93f, 1.86f, 1.72f, 1.52f,
                                               0.0f,  0.0f,  0.0f,  0.0f};

// Temperature grid of the superheated-steam curves, degC.
constexpr std::array<float, kTemperatures> kTt = {119.9f, 120.0f, 200.0f, 250.0f,
                                                  300.0f, 350.0f, 400.0f, 450.0f,
                                                  500.0f, 550.0f, 600.0f, 650.0f};

// Superheated-steam curves: one row per temperature of kTt, one column per
// pressure of kP. A zero stands where the diagram has no value; it takes
// part in the interpolation like any other value.
using Row = std::array<float, kPressures>;
constexpr std::array<Row, kTemperatures> kXt = {{
    {1.84f, 1.84f, 1.90f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.84f, 1.84f, 1.90f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.93f, 1.93f, 1.92f, 1.93f, 1.95f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.04f, 2.04f, 2.03f, 2.01f, 1.98f, 1.97f, 1.97f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.14f, 2.14f, 2.13f, 2.12f, 2.10f, 2.07f, 2.00f, 1.95f, 1.93f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.23f, 2.23f, 2.22f, 2.21f, 2.20f, 2.18f, 2.13f, 2.06f, 2.00f, 1.86f, 1.74f, 1.30f, 0.0f, 0.0f, 0.0f, 0.0f},
    {2.32f, 2.32f, 2.32f, 2.31f, 2.30f, 2.29f, 2.25f, 2.19f, 2.15f, 2.04f, 1.90f, 1.83f, 1.69f, 0.0f, 0.0f, 0.0f},
    {2.41f, 2.41f, 2.41f, 2.40f, 2.39f, 2.38f, 2.35f, 2.30f, 2.27f, 2.18f, 2.08f, 2.05f, 1.98f, 1.86f, 1.68f, 1.47f},
    {2.50f, 2.50f, 2.50f, 2.50f, 2.49f, 2.48f, 2.46f, 2.42f, 2.39f, 2.33f, 2.26f, 2.23f, 2.17f, 2.09f, 1.98f, 1.88f},
    {2.59f, 2.59f, 2.59f, 2.58f, 2.57f, 2.56f, 2.54f, 2.52f, 2.49f, 2.44f, 2.38f, 2.35f, 2.32f, 2.26f, 2.20f, 2.15f},
    {2.67f, 2.67f, 2.67f, 2.66f, 2.65f, 2.65f, 2.63f, 2.61f, 2.59f, 2.55f, 2.50f, 2.49f, 2.46f, 2.41f, 2.37f, 2.33f},
    {2.75f, 2.75f, 2.75f, 2.75f, 2.74f, 2.74f, 2.73f, 2.70f, 2.68f, 2.65f, 2.61f, 2.60f, 2.58f, 2.54f, 2.51f, 2.48f},
}};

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
  return (p > kSupercritical && t < kSupercriticalTmin) || p < kP.front() || p > kP.back() ||
         (phase_no == 2 && p > kSupercritical) || m > kHighestDegree;
}

// Smallest index i from 1 upward (0-based) with p <= kP[i]; p lies within
// the grid.
std::size_t pressure_interval(float p) {
  std::size_t i = 1;
  while (p > kP[i]) ++i;
  return i;
}

// Smallest index j from 1 upward (0-based) with m <= kTt[j]; m is at most
// the last grid temperature.
std::size_t temperature_interval(std::int32_t m) {
  std::size_t j = 1;
  while (static_cast<float>(m) > kTt[j]) ++j;
  return j;
}

float along_pressure(const Row& x, std::size_t i, float l) {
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
  const double lg_lo = std::log10(static_cast<double>(kP[i - 1]));
  const float l = static_cast<float>((std::log10(static_cast<double>(p)) - lg_lo) /
                                     (std::log10(static_cast<double>(kP[i])) - lg_lo));
  float ts = 0.0f;
  if (p <= kSupercritical) {
    ts = static_cast<float>(static_cast<double>(kTs[i - 1]) +
                            (static_cast<double>(kTs[i]) - static_cast<double>(kTs[i - 1])) *
                                static_cast<double>(l));
  }

  if (phase_no == 2 || phase_no == 6) {
    pmc = along_pressure(kXs, i, l);
    if (phase_no == 2) {
      t_abs = static_cast<float>(static_cast<double>(ts) + static_cast<double>(kZeroCelsiusF));
    }
  } else if (phase_no == 3) {
    if (p <= kSupercritical && static_cast<double>(t) < static_cast<double>(ts) - 1.0) {
      reject(msg_de, msg_en, kSuperheatDe, kSuperheatEn);
      return;
    }
    const std::size_t j = temperature_interval(m);
    const double x_lo = along_pressure(kXt[j - 1], i, l);
    const double x_hi = along_pressure(kXt[j], i, l);
    const double tt_lo = kTt[j - 1];
    const double tt_hi = kTt[j];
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
