// The volume search of sub-regions 3 and 4, kept for the entry-point call:
// the same search (sub-region, reduced temperature, reduced pressure,
// bracket) runs once per call, however many tasks and probes ask for it.
#pragma once

#include "ifc67/call_context.hpp"
#include "ifc67/constants.hpp"
#include "ifc67/step_search.hpp"

namespace vaporcalc::ifc67 {

// chi with beta(chi) = beta_target over [chi_start, chi_end], the reduced
// pressure beta decreasing in chi; chi is the last trial when the search
// gives up, and v (m3/kg) is written only when it finished; the search is
// kept in the memo of the running call. make_beta() gives the function
// beta(chi) at theta; it is called only when the search runs.
template <class MakeBeta>
void kept_volume_search(CallContext& ctx, int subregion, double theta, double beta_target,
                        double chi_start, double chi_end, double& chi, double& v,
                        MakeBeta&& make_beta) {
  auto& searches = ctx.volume_searches;
  const VolumeSearchKey key{subregion, bits_of(theta), bits_of(beta_target), bits_of(chi_start),
                            bits_of(chi_end)};
  if (const VolumeSearchResult* kept = searches.find(key)) {
    chi = kept->chi;
    if (kept->finished) v = volume_from_chi(chi);
    return;
  }
  const bool finished = reversing_step_search(
      make_beta(),
      {.target = beta_target, .start = chi_start, .end = chi_end, .direction = Monotony::decreasing},
      chi);
  if (finished) v = volume_from_chi(chi);
  searches.claim(key) = {chi, finished};
}

}  // namespace vaporcalc::ifc67
