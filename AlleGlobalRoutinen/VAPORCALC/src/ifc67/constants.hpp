// Shared constants and reduced variables of the IFC-67 engine.
//
// Reduced variables: theta = T / 647.3 K, beta = p / 22 120 000 Pa,
// chi = v / 0.00317 m3/kg; entropy and enthalpy are reduced with the same
// critical values. Each conversion is written in the order the formulation
// states it, so that states on a band edge fall on the same side every time.
#pragma once

#include "units.hpp"

namespace vaporcalc::ifc67 {

inline constexpr double kTcrit = 647.3;          // K
inline constexpr double kPcrit = 22120000.0;     // Pa
inline constexpr double kVcrit = 0.00317;        // m3/kg
inline constexpr double kPaPerBar = 100000.0;

// Reduced temperature at exactly 350 degC; the computed quotient is larger by
// about 4e-11 and would put 350 degC into the band above the boundary.
inline constexpr double kTheta350 = 0.9626911787;
inline constexpr double kTheta590 = 1.333462073;      // above it: sub-region 2 only
inline constexpr double kBetaTriple = 2.763311032e-05;  // saturation pressure at 0.01 degC
inline constexpr double kBetaK350 = 0.7475191707;     // saturation pressure at 350 degC
inline constexpr double kBandFactor = 0.001;          // saturation band +/- 0.1 %

// Limits of the region scheme and ends of the temperature and pressure searches.
inline constexpr double kSchemeTminC = 0.05;
inline constexpr double kSchemeTmaxC = 795.0;
inline constexpr double kSchemePminBar = 0.003;
inline constexpr double kSchemePmaxBar = 890.0;

// Volume brackets of the sub-region 3 and 4 searches, m3/kg.
inline constexpr double kVolume3Lo = 0.0013;
inline constexpr double kVolume3Hi = 0.02;
inline constexpr double kVolume4Lo = 0.0013;
inline constexpr double kVolume4Hi = 0.0032;

// The same brackets as reduced volumes, the ends of the volume searches.
struct ChiBracket {
  double lo;
  double hi;
};
inline constexpr ChiBracket kChiBracket3 = {kVolume3Lo / kVcrit, kVolume3Hi / kVcrit};
inline constexpr ChiBracket kChiBracket4 = {kVolume4Lo / kVcrit, kVolume4Hi / kVcrit};

constexpr double theta_from_celsius(double t) { return (t + kZeroCelsius) / kTcrit; }
inline double celsius_from_theta(double theta) { return kTcrit * theta - kZeroCelsius; }
constexpr double beta_from_bar(double p) { return p * kPaPerBar / kPcrit; }
inline double bar_from_beta(double beta) { return kPcrit * beta / kPaPerBar; }
inline double chi_from_volume(double v) { return v / kVcrit; }
inline double volume_from_chi(double chi) { return kVcrit * chi; }
// Entropy in kJ/(kg K) from the reduced entropy sigma.
inline double entropy_from_sigma(double sigma) {
  return kVcrit * kPcrit / kTcrit * sigma / 1000.0;
}
// Enthalpy in kJ/kg from the reduced enthalpy epsilon, and back.
inline double enthalpy_from_epsilon(double eps) { return kVcrit * kPcrit * eps / 1000.0; }
inline double epsilon_from_enthalpy(double h) { return h * 1000.0 / (kVcrit * kPcrit); }

// The saturation band around a saturation pressure beta_k.
inline double band_low(double beta_k) { return (1.0 - kBandFactor) * beta_k; }
inline double band_high(double beta_k) { return (1.0 + kBandFactor) * beta_k; }

// Limits of the region scheme in reduced variables, from the values in degC
// and bar (the same conversions, done once at compile time).
struct SchemeLimits {
  double theta_lo;
  double theta_hi;
  double beta_lo;
  double beta_hi;
};

inline constexpr SchemeLimits kSchemeLimits = {
    theta_from_celsius(kSchemeTminC), theta_from_celsius(kSchemeTmaxC),
    beta_from_bar(kSchemePminBar), beta_from_bar(kSchemePmaxBar)};

}  // namespace vaporcalc::ifc67

namespace vaporcalc::ifc67 {

// Reduced temperature for the property and inverse tasks (8, 32, 64, 512):
// exactly 350 degC takes the stored value so that it belongs to the band
// below the 350 degC boundary.
inline double theta_for_region_scheme(double t) {
  return t == 350.0 ? kTheta350 : theta_from_celsius(t);
}

}  // namespace vaporcalc::ifc67
