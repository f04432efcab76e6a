#include "if97/region3.hpp"

#include <array>
#include <cmath>

#include "if97/coefficients.hpp"
#include "if97/constants.hpp"
#include "if97/gibbs_terms.hpp"
#include "if97/power_table.hpp"
#include "if97/region3_start_volume.hpp"
#include "steam_evaluations.hpp"
#include "thread_state.hpp"

namespace vaporcalc::if97 {
namespace {

// p = T (c1/v + S/v^2), S = sum c delta^(I - 1) tau^J, c = R n I/(1000 rho_c).
constexpr double kC1 = kR * kN1 / 1000.0;
constexpr auto kPressure =
    derive<count_nonzero(kRegion3, kI)>(kRegion3, kI, kR / (1000.0 * kRhoc), -1, 0);

// A = 1000 (2 delta phi_d + delta^2 phi_dd): a = 1000 n I (I + 1), plus 1000 n1.
constexpr auto kII1 = [](const Term& t) { return double(t.I) * double(t.I + 1); };
constexpr auto kA = derive<count_nonzero(kRegion3, kII1)>(kRegion3, kII1, 1000.0, 0, 0);
// B = 1000 (delta phi_d - delta tau phi_dt): b = 1000 n I (1 - J), plus 1000 n1.
constexpr auto kI1J = [](const Term& t) { return double(t.I) * double(1 - t.J); };
constexpr auto kB = derive<count_nonzero(kRegion3, kI1J)>(kRegion3, kI1J, 1000.0, 0, 0);
// C = 1000 (-tau^2 phi_tt): g = -1000 n J (J - 1); n1 ln delta has no tau.
constexpr auto kG = derive<count_nonzero(kRegion3, kJJ1)>(kRegion3, kJJ1, -1000.0, 0, 0);

template <std::size_t N>
double sum_terms(const std::array<ScaledTerm, N>& terms, const std::array<double, 12>& delta,
                 const std::array<double, 27>& tau) {
  double s = 0.0;
#pragma GCC unroll 64
  for (const ScaledTerm& t : terms) {
    s += t.c * delta[static_cast<std::size_t>(t.i)] * tau[static_cast<std::size_t>(t.j)];
  }
  return s;
}

constexpr double kTolerance = 1e-6;
constexpr int kPasses = 40;

// The region-3 state and volume of the calling thread's last search.
struct VolumeCache {
  double p = 0.0;
  double T = 0.0;
  double v = 0.0;
};
ALLE_THREAD_STATE(VolumeCache, volume_cache)

}  // namespace

void SUB_PVT3N(double& p, const double& v, const double& T) {
  count_evaluation(Evaluation::if97_p3);
  const auto delta = powers<12>(1.0 / (kRhoc * v));
  const auto tau = powers<27>(kTc / T);
  const double s = sum_terms(kPressure, delta, tau);
  p = T * (kC1 / v + s / (v * v));
}

void SUB_CPVT3N(double& cp, const double& v, const double& T) {
  count_evaluation(Evaluation::if97_cp3);
  if (!(v > 0.0) || !std::isfinite(v)) {  // failed density search
    cp = 0.0;
    return;
  }
  const auto delta = powers<12>(1.0 / (kRhoc * v));
  const auto tau = powers<27>(kTc / T);
  const double a = 1000.0 * kN1 + sum_terms(kA, delta, tau);
  // a is the slope of the pressure over the density at constant T (times
  // 1000 / (R T)). Where it is not positive the density lies on the part of
  // a near-critical isotherm where the pressure falls with the density, a
  // state no stable water reaches (the density search can end there within
  // about 1e-9 K of the critical point); the quotient below would give a
  // negative or infinite cp, so there is no heat capacity: 0.0.
  if (!(a > 0.0)) {
    cp = 0.0;
    return;
  }
  const double b = 1000.0 * kN1 + sum_terms(kB, delta, tau);
  const double c = sum_terms(kG, delta, tau);
  const double result = (b * b / a + c) * 0.000461526;
  cp = std::isfinite(result) ? result : 0.0;
}

double SUB_NULLP3N(const double& rho, const double& T, const double& p) {
  double p3 = 0.0;
  SUB_PVT3N(p3, 1.0 / rho, T);
  return p3 - p;
}

void WNPT3(const double& x1_in, const double& x2_in, RootFunction f, const double& p,
           const double& T, const double& tol, double& x, std::int32_t& ierr) {
  double x1 = x1_in;
  double x2 = x2_in;
  double f1 = f(x1, T, p);
  double f2 = f(x2, T, p);
  ierr = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (f2 == f1 || std::isnan(f1) || std::isnan(f2)) {
      ierr = 1;
      return;
    }
    // Secant step; a negative abscissa is replaced by the midpoint.
    x = x1 + (x2 - x1) * f1 / (f1 - f2);
    if (x < 0.0) x = (x2 + x1) / 2.0;
    const bool converged = std::fabs(x) < 1e-8 ? std::fabs(x - x1) < tol
                                               : std::fabs((x - x1) / x) < tol;
    if (converged) {
      ierr = 0;
      return;
    }
    double fx = f(x, T, p);
    const double m = x1 - (x1 - x2) / 2.0;  // midpoint of the pair before this pass
    double u = f1 * fx;
    double w = f2 * fx;
    if (u < 0.0 && w < 0.0) {
      u = std::fabs(u);
      w = std::fabs(w);
    }
    if (u <= w) {
      x2 = x1;
      f2 = f1;
    }
    x1 = x;
    f1 = fx;
    if ((m - x2) * (m - x1) < 0.0) {
      // The old midpoint lies inside the new pair: one extra point. A ratio
      // that is not a number (both values 0) takes the midpoint.
      const double r = std::fabs(f1 / f2);
      enum class Step { kMidpoint, kExtrapolate, kKeep } step;
      if (r <= 0.3) {
        step = Step::kExtrapolate;
        x = x1 + 1.5 * r * (x2 - x1);
      } else if (r >= 3.0) {
        step = Step::kKeep;
        x = x1;
      } else {
        step = Step::kMidpoint;
        x = (x2 + x1) / 2.0;
      }
      fx = f(x, T, p);
      if ((step == Step::kExtrapolate && f1 * fx >= 0.0) ||
          (step == Step::kKeep && f2 * fx >= 0.0)) {
        x = (x2 + x1) / 2.0;
        fx = f(x, T, p);
      }
      if (f1 * fx <= f2 * fx) {
        x2 = x1;
        f2 = f1;
      }
      x1 = x;
      f1 = fx;
    }
  }
  ierr = 1;
}

void region3_start_pair(double rho0, double& x1, double& x2) {
  const double a = 0.999 * rho0;
  const double b = 1.001 * rho0;
  if (rho0 <= kRhoc) {
    x1 = a;
    x2 = b > kRhoc ? kRhoc : b;
  } else {
    x2 = b;
    x1 = a < kRhoc ? kRhoc : a;
  }
}

void SUB_DITER3(double& rho, const double& p, const double& T, const double& rho0,
                const double& tol) {
  double x1 = 0.0;
  double x2 = 0.0;
  region3_start_pair(rho0, x1, x2);
  double x = 0.0;
  std::int32_t ierr = 1;
  WNPT3(x1, x2, SUB_NULLP3N, p, T, tol, x, ierr);
  rho = ierr < 1 ? x : 0.0;
}

// The cache is rewritten with (p, T, v) on every call, after a hit too. A
// failed search (density 0) gives the volume 0 instead of the reciprocal of
// 0, so that cp comes back as 0.0 like any state the engine cannot compute.
void SUB_VPT3N(double& v, const double& p, const double& T) {
  VolumeCache& c = volume_cache();
  if (std::fabs(p - c.p) < 1e-6 && std::fabs(T - c.T) < 1e-6) {
    v = c.v;
  } else {
    const double tol = kTolerance;
    std::int32_t sub = 0;
    REG3S(p, T, sub);
    double v0 = 0.0;
    SUB_VEST3(v0, p, T, sub);
    const double rho0 = 1.0 / v0;
    double rho = 0.0;
    SUB_DITER3(rho, p, T, rho0, tol);
    v = rho == 0.0 ? 0.0 : 1.0 / rho;
  }
  c = VolumeCache{p, T, v};
}

}  // namespace vaporcalc::if97
