#include "ifc67/inverse_tasks.hpp"

#include <string_view>

#include "ifc67/range_checks.hpp"
#include "ifc67/region_scheme.hpp"
#include "ifc67/saturation.hpp"
#include "ifc67/subregion.hpp"
#include "ifc67/task_word.hpp"

namespace vaporcalc::ifc67 {
namespace {

// Inclusive band test lo <= x <= hi.
bool within(double lo, double x, double hi) { return lo <= x && x <= hi; }

void set_region(StateArgs& a, std::string_view text) { alle::assign(a.region_text, text); }

// Reduced volume or enthalpy of sub-region n, the reference values at the
// band edges.
double reduced_property(CallContext& ctx, int n, int task, double theta, double beta) {
  double reduced = 0.0;
  double value = 0.0;
  subregion_property(ctx, n, task, theta, beta, reduced, value);
  return reduced;
}

// Results of task 32 in a band: steam (pressure searched in sub-region 2 up
// to beta_top), sub-region 3 (pressure straight from the volume), or a
// two-phase state at the saturation pressure.
void steam_pressure(CallContext& ctx, StateArgs& a, double theta, double chi, double beta_lo, double beta_top) {
  set_region(a, "Bereich 2");
  double beta = 0.0;
  U2::F1_P(ctx, theta, chi, beta_lo, beta_top, beta, a.p);
}

void subregion3_pressure(CallContext& ctx, StateArgs& a, double theta, double chi) {
  set_region(a, "Bereich 3");
  double beta = 0.0;
  U3::F1_P(ctx, theta, chi, beta, beta, beta, a.p);
}

void saturation_pressure_result(StateArgs& a, std::string_view text) {
  set_region(a, text);
  a.p = a.p_sat;
  a.wet = -1;
}

// Steam result of task 1024: the temperature searched in sub-region 2 from
// theta_start up to the highest temperature.
void steam_temperature(CallContext& ctx, StateArgs& a, double beta, double eta, double theta_start,
                       const SchemeLimits& lim) {
  set_region(a, "Bereich 2");
  double theta = 0.0;
  U2::F3_T(ctx, beta, eta, theta_start, lim.theta_hi, theta, a.t);
}

// A two-phase result of task 1024: the saturation temperature and the
// dryness fraction from the saturated enthalpies at the given pressure.
void set_two_phase(StateArgs& a, std::string_view text, double eta, double eta_liquid,
                   double eta_vapour) {
  set_region(a, text);
  a.t = a.t_sat;
  a.wet = -1;
  a.x = (eta - eta_liquid) / (eta_vapour - eta_liquid);
}

// The pressure bands from the saturation pressure at 350 degC upward: water
// of sub-region 1 up to 350 degC and of sub-region 4 up to theta_top, then
// sub-region 3 up to the boundary-line temperature and steam of sub-region 2
// above it. Below the critical pressure theta_top is the saturation
// temperature and a two-phase band lies between sub-regions 4 and 3; above
// it theta_top is the critical temperature. True when a band held.
bool upper_pressure_bands(CallContext& ctx, StateArgs& a, double beta, double eta,
                          const SchemeLimits& lim, double theta_top, bool two_phase_band) {
  auto eta_of = [beta, &ctx](int n, double theta) {
    return reduced_property(ctx, n, kTaskEnthalpy, theta, beta);
  };
  double theta_l = 0.0;
  THETAL_AUS_BETA(beta, theta_l);
  double theta = 0.0;  // working variable of the temperature searches
  const double eta1_lo = eta_of(1, lim.theta_lo);
  const double eta1_350 = eta_of(1, kTheta350);
  if (within(eta1_lo, eta, eta1_350)) {
    set_region(a, "Bereich 1");
    U1::F3_T(ctx, beta, eta, lim.theta_lo, kTheta350, theta, a.t);
    return true;
  }
  const double eta4_350 = eta_of(4, kTheta350);
  const double eta4_top = eta_of(4, theta_top);
  if (within(eta4_350, eta, eta4_top)) {
    set_region(a, "Bereich 4");
    U4::F3_T(ctx, beta, eta, kTheta350, theta_top, theta, a.t);
    return true;
  }
  const double eta3_top = eta_of(3, theta_top);
  if (two_phase_band && within(eta4_top, eta, eta3_top)) {
    set_two_phase(a, "Bereich 4,3", eta, eta4_top, eta3_top);
    return true;
  }
  const double eta3_l = eta_of(3, theta_l);
  if (within(eta3_top, eta, eta3_l)) {
    set_region(a, "Bereich 3");
    U3::F3_T(ctx, beta, eta, theta_top, theta_l, theta, a.t);
    return true;
  }
  const double eta2_l = eta_of(2, theta_l);
  const double eta2_hi = eta_of(2, lim.theta_hi);
  if (within(eta2_l, eta, eta2_hi)) {
    steam_temperature(ctx, a, beta, eta, theta_l, lim);
    return true;
  }
  return false;
}
}  // namespace

// Task 32: pressure from temperature and volume. The given volume is placed
// between the volumes of the sub-regions at the pressure-band edges of its
// temperature band; the pressure is then searched (sub-regions 1 and 2),
// computed (3 and 4) or, in a two-phase band, the saturation pressure. Each
// edge volume is evaluated when its band is tested (an edge evaluation
// writes nothing: a band that held leaves the later edges unevaluated).
void pressure_from_volume_task(CallContext& ctx, StateArgs& a, const SchemeLimits& lim) {
  const double theta = theta_for_region_scheme(a.t);
  const double chi = chi_from_volume(a.v);
  auto chi_of = [theta, &ctx](int n, double beta) {
    return reduced_property(ctx, n, kTaskVolume, theta, beta);
  };
  double beta = 0.0;  // working variable of the pressure searches

  if (lim.theta_lo <= theta && theta <= kTheta350) {
    double beta_k = 0.0;
    PK_AUS_T(ctx, theta, beta_k, a.p_sat);
    const double chi2_lo = chi_of(2, lim.beta_lo);
    const double chi2_k = chi_of(2, beta_k);
    if (within(chi2_k, chi, chi2_lo)) {
      steam_pressure(ctx, a, theta, chi, lim.beta_lo, beta_k);
      return;
    }
    const double chi1_k = chi_of(1, beta_k);
    if (within(chi1_k, chi, chi2_k)) {
      saturation_pressure_result(a, "Bereich 1,2");
      return;
    }
    const double chi1_hi = chi_of(1, lim.beta_hi);
    if (within(chi1_hi, chi, chi1_k)) {
      set_region(a, "Bereich 1");
      U1::F1_P(ctx, theta, chi, beta_k, lim.beta_hi, beta, a.p);
      return;
    }
  } else if (kTheta350 <= theta && theta <= 1.0) {
    double beta_k = 0.0;
    PK_AUS_T(ctx, theta, beta_k, a.p_sat);
    double beta_l = 0.0;
    BETAL_AUS_THETA(theta, beta_l);
    const double chi2_lo = chi_of(2, lim.beta_lo);
    const double chi2_l = chi_of(2, beta_l);
    if (within(chi2_l, chi, chi2_lo)) {
      steam_pressure(ctx, a, theta, chi, lim.beta_lo, beta_l);
      return;
    }
    const double chi3_k = chi_of(3, beta_k);
    if (within(chi3_k, chi, chi2_l)) {
      subregion3_pressure(ctx, a, theta, chi);
      return;
    }
    const double chi4_k = chi_of(4, beta_k);
    if (within(chi4_k, chi, chi3_k)) {
      saturation_pressure_result(a, "Bereich 3,4");
      return;
    }
    const double chi4_hi = chi_of(4, lim.beta_hi);
    if (within(chi4_hi, chi, chi4_k)) {
      set_region(a, "Bereich 4");
      U4::F1_P(ctx, theta, chi, beta, beta, beta, a.p);
      return;
    }
  } else if (1.0 <= theta && theta <= kTheta590) {
    double beta_l = 0.0;
    BETAL_AUS_THETA(theta, beta_l);
    const double chi2_lo = chi_of(2, lim.beta_lo);
    const double chi2_l = chi_of(2, beta_l);
    if (within(chi2_l, chi, chi2_lo)) {
      steam_pressure(ctx, a, theta, chi, lim.beta_lo, beta_l);
      return;
    }
    const double chi3_hi = chi_of(3, lim.beta_hi);
    if (within(chi3_hi, chi, chi2_l)) {
      subregion3_pressure(ctx, a, theta, chi);
      return;
    }
  } else if (kTheta590 <= theta && theta <= lim.theta_hi) {
    const double chi2_lo = chi_of(2, lim.beta_lo);
    const double chi2_hi = chi_of(2, lim.beta_hi);
    if (within(chi2_hi, chi, chi2_lo)) {
      steam_pressure(ctx, a, theta, chi, lim.beta_lo, lim.beta_hi);
      return;
    }
  }
  set_message(a.msg_de, a.msg_en, kInputInvalid);
}

// Task 1024: temperature (and, two-phase, dryness fraction) from pressure
// and enthalpy. The given enthalpy is placed between the enthalpies of the
// sub-regions at the temperature-band edges of its pressure band; the
// temperature is then searched or, in a two-phase band, the saturation
// temperature, with the dryness fraction from the saturated enthalpies.
void temperature_from_enthalpy_task(CallContext& ctx, StateArgs& a, const SchemeLimits& lim) {
  const double beta = beta_from_bar(a.p);
  const double eta = epsilon_from_enthalpy(a.h);
  auto eta_of = [beta, &ctx](int n, double theta) {
    return reduced_property(ctx, n, kTaskEnthalpy, theta, beta);
  };
  double theta = 0.0;  // working variable of the temperature searches

  if (lim.beta_lo <= beta && beta <= kBetaTriple) {
    const double eta2_lo = eta_of(2, lim.theta_lo);
    const double eta2_hi = eta_of(2, lim.theta_hi);
    if (within(eta2_lo, eta, eta2_hi)) {
      steam_temperature(ctx, a, beta, eta, lim.theta_lo, lim);
      return;
    }
  } else if (lim.beta_lo <= beta && beta <= kBetaK350) {
    double theta_k = 0.0;
    TK_AUS_P(beta, lim.theta_lo, 1.0, theta_k, a.t_sat);
    const double eta1_lo = eta_of(1, lim.theta_lo);
    const double eta1_k = eta_of(1, theta_k);
    if (within(eta1_lo, eta, eta1_k)) {
      set_region(a, "Bereich 1");
      U1::F3_T(ctx, beta, eta, lim.theta_lo, theta_k, theta, a.t);
      return;
    }
    const double eta2_k = eta_of(2, theta_k);
    if (within(eta1_k, eta, eta2_k)) {
      set_two_phase(a, "Bereich 1,2", eta, eta1_k, eta2_k);
      return;
    }
    const double eta2_hi = eta_of(2, lim.theta_hi);
    if (within(eta2_k, eta, eta2_hi)) {
      steam_temperature(ctx, a, beta, eta, theta_k, lim);
      return;
    }
  } else if (kBetaK350 <= beta && beta <= 1.0) {
    double theta_k = 0.0;
    TK_AUS_P(beta, lim.theta_lo, 1.0, theta_k, a.t_sat);
    if (upper_pressure_bands(ctx, a, beta, eta, lim, theta_k, true)) return;
  } else if (1.0 <= beta && beta <= lim.beta_hi) {
    if (upper_pressure_bands(ctx, a, beta, eta, lim, 1.0, false)) return;
  }
  set_message(a.msg_de, a.msg_en, kInputInvalid);
}

}  // namespace vaporcalc::ifc67
