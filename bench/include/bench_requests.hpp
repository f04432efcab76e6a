// Records the benchmark programs hand to the entry points: a steam state
// and the flange of the suite, each filled the same way wherever it is used.
#pragma once

#include <cstdint>
#include <cstring>

#include "threadkit.h"
#include "vaporcalc.h"

namespace alle::bench {

// A steam record with every field blank but the given inputs.
inline STEAM_REC steam_request(double mode, double p_gauge, double t, double x, double v, double h) {
  STEAM_REC r;
  std::memset(&r, ' ', sizeof r);
  r.MODE = mode;
  r.P_GAUGE = p_gauge;
  r.T = t;
  r.X = x;
  r.V = v;
  r.H = h;
  return r;
}

// An isentropic-exponent record: every field blank but the state.
inline ISEX_REC isex_request(double t, double p, double x) {
  ISEX_REC r;
  std::memset(&r, ' ', sizeof r);
  r.T = t;
  r.P = p;
  r.X = x;
  r.KAPPA = 0.0;
  return r;
}

// A thread lookup with friction 0.14 under the head and 0.12 in the thread,
// the pipe size blank and every other field 0.
inline THREAD_REC thread_request(float d_nom, const char* kind, float pitch = 0.0f) {
  THREAD_REC r;
  std::memset(&r, 0, sizeof r);
  r.LANG = 1;
  r.D_NOM = d_nom;
  r.MU_HEAD = 0.14f;
  r.MU_THREAD = 0.12f;
  std::memset(r.PIPE_SIZE, ' ', sizeof r.PIPE_SIZE);
  std::memcpy(r.KIND, kind, 2);
  r.PITCH = pitch;
  return r;
}

// A flange of the given bolt circle (300 mm unless said; inner diameter
// 100 mm less), 8 bolts at least, bolts M20 in use, three load cases and
// both fit checks; studs, so up to 23 candidates are looked up.
inline SELECT_REC flange_request(std::uint32_t method_bit, float d_bolt_circle = 300.0f) {
  SELECT_REC r;
  std::memset(&r, 0, sizeof r);
  r.LANG = 1;
  std::memcpy(r.KIND, "SS", 2);
  r.A_REQ = 2000.0f;
  r.D_IN_USE = 20.0f;
  r.N_MIN = 8.0f;
  r.D_BOLT_CIRCLE = d_bolt_circle;
  r.D_INNER = d_bolt_circle - 100.0f;
  r.L_REF = 60.0f;
  r.Z_1A = 1.13f;
  r.F_1 = 400000.0f;
  r.K_1A = 300.0f;
  r.Z_1B = 1.13f;
  r.K_1B = 260.0f;
  r.F_2 = 300000.0f;
  r.Z_2 = 1.13f;
  r.K_2 = 400.0f;
  r.F_3 = 350000.0f;
  r.Z_3 = 1.13f;
  r.METHOD_BITS = static_cast<std::int32_t>(method_bit | 3u);
  return r;
}

}  // namespace alle::bench
