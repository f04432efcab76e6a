// Exported entry points of VAPORCALC: each copies the host's record into a
// working copy on its own stack, computes on the copy and copies every field
// back, with the last byte of each text field set to a blank. Every field of
// a working copy is written before it is read, so no call sees another's;
// calls from several threads at once do not meet.
// VAPORCALC and B_ISEX1 make the context of the call on their stack, with
// an empty memo of repeated evaluations (ifc67/call_context.hpp), and hand
// it down; B_CP1 uses none.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "call_float_environment.hpp"
#include "if97/cp_driver.hpp"
#include "ifc67/call_context.hpp"
#include "ifc67/range_checks.hpp"
#include "ifc67/state_driver.hpp"
#include "relief/isentropic_exponent.hpp"
#include "relief_step.hpp"
#include "steam_working_copy.hpp"
#include "vaporcalc.h"

namespace vaporcalc {
namespace {

constexpr double kEnthalpyMismatch = 1.0;  // kJ/kg, mode 99

// Working copy of an ISEX_REC.
struct IsexWorkingCopy {
  Text80 msg_de;
  Text80 msg_en;
  double t;
  double p;
  double x;
  double kappa;
};

void copy_in(const STEAM_REC& r, SteamWorkingCopy& w) {
  w.mode = r.MODE;
  w.p_gauge = r.P_GAUGE;
  StateArgs& a = w.state;
  a.t = r.T;
  a.x = r.X;
  alle::copy_in(a.msg_de, r.MSG_DE);
  alle::copy_in(a.msg_en, r.MSG_EN);
  alle::copy_in(w.region_text, r.REGION_TEXT);
  a.p = r.P_ABS;
  a.p_sat = r.P_SAT;
  a.v_vap = r.V_VAP;
  a.s_vap = r.S_VAP;
  a.h_vap = r.H_VAP;
  a.v_liq = r.V_LIQ;
  a.s_liq = r.S_LIQ;
  a.h_liq = r.H_LIQ;
  a.t_sat = r.T_SAT;
  a.v = r.V;
  a.s = r.S;
  a.h = r.H;
  w.rho_vap = r.RHO_VAP;
  w.rho_liq = r.RHO_LIQ;
  w.rho = r.RHO;
  alle::copy_in(w.wet_text, r.WET_TEXT);
  w.kappa = r.KAPPA;
  alle::copy_in(a.phase_text, r.PHASE_TEXT);
  a.phase_no = r.PHASE_NO;
  w.pmc_psi = r.PMC_PSI;
  w.pmc = r.PMC;
  w.psi = r.PSI;
  a.task = 0;
  a.wet = 0;
  a.band = ifc67::Band::none;
  w.driven = false;
  alle::blank(w.bx_msg_de);
  alle::blank(w.bx_msg_en);
}

// MODE and P_GAUGE are never written: they stay byte for byte as given.
void copy_back(SteamWorkingCopy& w, STEAM_REC& r) {
  const StateArgs& a = w.state;
  // The sub-region text, written here only: the driver returns its band.
  if (w.driven) alle::assign(w.region_text, ifc67::band_text(a.band));
  r.T = a.t;
  r.X = a.x;
  alle::copy_back_padded(r.MSG_DE, a.msg_de);
  alle::copy_back_padded(r.MSG_EN, a.msg_en);
  alle::copy_back_padded(r.REGION_TEXT, w.region_text);
  r.P_ABS = a.p;
  r.P_SAT = a.p_sat;
  r.V_VAP = a.v_vap;
  r.S_VAP = a.s_vap;
  r.H_VAP = a.h_vap;
  r.V_LIQ = a.v_liq;
  r.S_LIQ = a.s_liq;
  r.H_LIQ = a.h_liq;
  r.T_SAT = a.t_sat;
  r.V = a.v;
  r.S = a.s;
  r.H = a.h;
  r.RHO_VAP = w.rho_vap;
  r.RHO_LIQ = w.rho_liq;
  r.RHO = w.rho;
  alle::copy_back_padded(r.WET_TEXT, w.wet_text);
  r.KAPPA = w.kappa;
  alle::copy_back_padded(r.PHASE_TEXT, a.phase_text);
  r.PHASE_NO = a.phase_no;
  r.PMC_PSI = w.pmc_psi;
  r.PMC = w.pmc;
  r.PSI = w.psi;
}

// Sets the task word and calls the state driver; true when it left a message.
bool run_task(ifc67::CallContext& ctx, SteamWorkingCopy& w, std::int32_t task) {
  w.state.task = task;
  ifc67::B_ZUSTAND(ctx, w.state);
  w.driven = true;
  return has_message(w.state.msg_de);
}

// Runs the tasks in order and stops at the first one that leaves a message.
bool run_tasks(ifc67::CallContext& ctx, SteamWorkingCopy& w,
               std::initializer_list<std::int32_t> tasks) {
  for (std::int32_t task : tasks) {
    if (run_task(ctx, w, task)) return true;
  }
  return false;
}

void set_wet_text(SteamWorkingCopy& w) {
  alle::assign(w.wet_text, (w.state.wet & 1) != 0 ? "JA  " : "NEIN");
}

double density(double volume) { return volume == 0.0 ? 0.0 : 1.0 / volume; }

void set_densities(SteamWorkingCopy& w) {
  w.rho = density(w.state.v);
  w.rho_vap = density(w.state.v_vap);
  w.rho_liq = density(w.state.v_liq);
}

bool is_steam(const SteamWorkingCopy& w) {
  return w.state.phase_no == 2 || w.state.phase_no == 3;
}

// The dryness fraction of the side of the saturation line on which task
// 1024 found a single-phase state: 0 for water (sub-regions 1 and 4), 1 for
// steam (2 and 3); -1 for a two-phase result.
double dryness_of_side(const StateArgs& a) {
  if (a.wet != 0) return -1.0;
  return ifc67::is_liquid_subregion(a.band) ? 0.0 : 1.0;
}

// Task word of direct mode: MODE - 10000 truncated toward zero. A value that
// does not fit an int32 (or is not finite) selects no task.
std::int32_t direct_task_word(double mode) {
  const double word = mode - 10000.0;
  if (!(word < 2147483648.0)) return 0;
  return static_cast<std::int32_t>(word);
}

// One calculation mode on the working copy; returns the entry point's result.
std::int32_t run_mode(ifc67::CallContext& ctx, SteamWorkingCopy& w) {
  StateArgs& a = w.state;
  const double mode = w.mode;
  if (mode > 10000.0) {
    a.p = w.p_gauge;
    return run_task(ctx, w, direct_task_word(mode)) ? 1 : 0;
  }
  if (mode == 1.0) {
    a.p = 0.0;
    if (run_task(ctx, w, ifc67::kTaskSatPressure)) return 1;
    a.p = a.p_sat;
    if (run_tasks(ctx, w, {ifc67::kTaskVolume, ifc67::kTaskEntropy, ifc67::kTaskEnthalpy})) {
      return 1;
    }
    set_densities(w);
    return relief_coefficient_step(ctx, w, 1) ? 1 : 0;
  }
  if (mode == 2.0) {
    a.p = w.p_gauge + 1.0;
    if (run_task(ctx, w, ifc67::kTaskSatTemperature)) return 1;
    a.t = a.t_sat;
    if (run_tasks(ctx, w, {ifc67::kTaskVolume, ifc67::kTaskEntropy, ifc67::kTaskEnthalpy})) {
      return 1;
    }
    set_densities(w);
    return relief_coefficient_step(ctx, w, 2) ? 1 : 0;
  }
  if (mode == 3.0) {
    a.p = w.p_gauge + 1.0;
    if (run_tasks(ctx, w, {ifc67::kTaskPhase, ifc67::kTaskVolume, ifc67::kTaskEntropy,
                           ifc67::kTaskEnthalpy}))
      return 1;
    set_wet_text(w);
    set_densities(w);
    if (!is_steam(w)) return 0;
    return relief_coefficient_step(ctx, w, 3) ? 1 : 0;
  }
  if (mode == 4.0) {
    a.p = 0.0;
    return run_tasks(ctx, w, {ifc67::kTaskPressureFromVolume, ifc67::kTaskPhase}) ? 1 : 0;
  }
  if (mode == 5.0) {
    a.p = w.p_gauge + 1.0;
    return run_tasks(ctx, w, {ifc67::kTaskTemperatureFromEnthalpy, ifc67::kTaskPhase}) ? 1 : 0;
  }
  if (mode == 99.0) {
    a.p = w.p_gauge + 1.0;
    if (run_task(ctx, w, ifc67::kTaskTemperatureFromEnthalpy)) return 1;
    const double side_x = dryness_of_side(w.state);
    if (run_task(ctx, w, ifc67::kTaskPhase)) return 1;
    // Mode 99 recomputes the state from the temperature that the enthalpy
    // search found. A single-phase result within 0.1 % of the saturation
    // pressure (phase "Sattdampf") lies in the saturation band of the
    // property tasks, which mix both phases by X: the dryness fraction of
    // the side the search found keeps the recomputed state, and its
    // enthalpy, on that side instead of mixing by the caller's X.
    if (a.phase_no == 2 && side_x >= 0.0) a.x = side_x;
    const double h_given = a.h;
    if (run_tasks(ctx, w, {ifc67::kTaskVolume, ifc67::kTaskEntropy, ifc67::kTaskEnthalpy})) {
      return 1;
    }
    // Next to the critical point the temperature search stops within its
    // tolerance where the enthalpy changes steeply with the temperature: a
    // recomputed enthalpy more than 1 kJ/kg from the given one is no state
    // of that enthalpy, and is reported instead of returned as a result.
    if (!(std::fabs(a.h - h_given) <= kEnthalpyMismatch)) {
      ifc67::set_message(a.msg_de, a.msg_en, ifc67::kInputInvalid);
      return 1;
    }
    set_wet_text(w);
    set_densities(w);
    if (!is_steam(w)) return 0;
    return relief_coefficient_step(ctx, w, 99) ? 1 : 0;
  }
  return 0;  // no such mode: nothing is calculated
}

// Working copy of B_CP1.
struct CpWorkingCopy {
  double p;   // bar absolute
  double t;   // degC
  double cp;  // kJ/(kg K)
};

}  // namespace
}  // namespace vaporcalc

extern "C" {

VAPORCALC_API int32_t VAPORCALC_CALL VAPORCALC(STEAM_REC* rec) {
  const alle::CallFloatEnvironment environment;
  using namespace vaporcalc;
  ifc67::CallContext ctx;
  SteamWorkingCopy w;
  copy_in(*rec, w);
  const std::int32_t result = run_mode(ctx, w);
  copy_back(w, *rec);
  return result;
}

// The message fields are taken as given: the isentropic exponent blanks them
// at its first probe that leaves no message.
VAPORCALC_API int32_t VAPORCALC_CALL B_ISEX1(ISEX_REC* rec) {
  const alle::CallFloatEnvironment environment;
  using namespace vaporcalc;
  ifc67::CallContext ctx;
  IsexWorkingCopy w;
  alle::copy_in(w.msg_de, rec->MSG_DE);
  alle::copy_in(w.msg_en, rec->MSG_EN);
  w.t = rec->T;
  w.p = rec->P;
  w.x = rec->X;
  w.kappa = rec->KAPPA;
  relief::B_ISEX(ctx, w.msg_de, w.msg_en, w.t, w.p, w.x, w.kappa);
  const std::int32_t result = has_message(w.msg_de) ? 1 : 0;
  alle::copy_back_padded(rec->MSG_DE, w.msg_de);
  alle::copy_back_padded(rec->MSG_EN, w.msg_en);
  rec->T = w.t;
  rec->P = w.p;
  rec->X = w.x;
  rec->KAPPA = w.kappa;
  return result;
}

// IF97 heat capacity: P, T and CP are copied into the working copy, B_CP
// computes on it, and all three go back. A state outside the range comes
// back with CP = 0.0; the result is always 0.
VAPORCALC_API int32_t VAPORCALC_CALL B_CP1(CP_REC* rec) {
  const alle::CallFloatEnvironment environment;
  using namespace vaporcalc;
  CpWorkingCopy w{rec->P, rec->T, rec->CP};
  if97::B_CP(w.p, w.t, w.cp);
  rec->P = w.p;
  rec->T = w.t;
  rec->CP = w.cp;
  return 0;
}

}  // extern "C"
