#include "if97/cp_driver.hpp"

#include <cmath>

#include "if97/region3.hpp"
#include "if97/regions_1_2_5.hpp"
#include "units.hpp"
#include "if97/saturation_line.hpp"
#include "thread_state.hpp"

namespace vaporcalc::if97 {
namespace {

// The region of the calling thread's last call. Its first content (0 MPa,
// 0 K) lies outside the range, so it never decides a result.
struct RegionCache {
  double p = 0.0;
  double T = 0.0;
  Region region = 0;
};
ALLE_THREAD_STATE(RegionCache, region_cache)

// Limits of the range (inclusive) and of the regions.
constexpr double kPMin = 0.0005;
constexpr double kPMax = 100.0;
constexpr double kTMin = kZeroCelsius;
constexpr double kTMax = kZeroCelsius + 2000.0;
static_assert(kTMax == 2273.15);
constexpr double kT13 = 623.15;   // regions 1/2 below, 2/3 above
constexpr double kT23 = 863.15;   // end of the boundary between 2 and 3
constexpr double kT25 = 1073.15;  // regions 2/5
constexpr double kPMax5 = 10.0;   // region 5 of the first edition

Region choose_region(double p, double T) {
  // Written as "inside" so that a pressure or temperature that is not a
  // number falls outside the range.
  if (!(p >= kPMin && p <= kPMax && T >= kTMin && T <= kTMax)) return 0;
  if (T <= kT13) {
    double psat = 0.0;
    SUB_PSATTN(psat, T);
    return p < psat ? 2 : 1;
  }
  if (T <= kT23) {
    double p23 = 0.0;
    SUB_FB23(p23, T);
    return p <= p23 ? 2 : 3;
  }
  if (T <= kT25) return 2;
  return p <= kPMax5 ? 5 : 0;
}

}  // namespace

void REGSOPT(const double& p, const double& T, Region& region) {
  RegionCache& c = region_cache();
  if (std::fabs(T - c.T) < 1e-6 && std::fabs(p - c.p) < 1e-6) {
    region = c.region;
  } else {
    region = choose_region(p, T);
  }
  c = RegionCache{p, T, region};
}

void SUB_CPPT(double& cp, const double& p, const double& T, Region& region) {
  if (region == 0) REGSOPT(p, T, region);
  switch (region) {
    case 1: SUB_CPPT1N(cp, p, T); break;
    case 2: SUB_CPPT2N(cp, p, T); break;
    case 3: {
      Region three = 3;
      double v = 0.0;
      SUB_VPT(v, p, T, three);
      SUB_CPVT3N(cp, v, T);
      break;
    }
    case 5: SUB_CPPT5N(cp, p, T); break;
    default: break;
  }
}

void SUB_VPT(double& v, const double& p, const double& T, Region& region) {
  if (region == 0) REGSOPT(p, T, region);
  switch (region) {
    case 1: SUB_VPT1N(v, p, T); break;
    case 2: SUB_VPT2N(v, p, T); break;
    case 3: SUB_VPT3N(v, p, T); break;
    case 5: SUB_VPT5N(v, p, T); break;
    default: break;
  }
}

// The state in MPa and K is the call's own working storage.
void SUB_CPBPT(double& CP, const double& P, const double& t) {
  const double p = P * 0.1;
  const double T = t + kZeroCelsius;
  Region region = 0;
  REGSOPT(p, T, region);
  if (region == 0) {
    CP = 0.0;
  } else {
    SUB_CPPT(CP, p, T, region);
  }
}

void B_CP(const double& P, const double& t, double& CP) { SUB_CPBPT(CP, P, t); }

}  // namespace vaporcalc::if97
