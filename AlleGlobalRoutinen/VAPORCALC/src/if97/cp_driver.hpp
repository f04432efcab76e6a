// Front of the IF97 heat-capacity engine: unit conversion, the region choice
// with its cache and the dispatch of cp and v to the region equations.
// Inside: p in MPa, T in K, v in m3/kg, cp in kJ/(kg K).
#pragma once

#include "if97/constants.hpp"

namespace vaporcalc::if97 {

// cp for P in bar (absolute) and t in degC; 0.0 outside the range.
void B_CP(const double& P, const double& t, double& CP);
// The same with the result first; converts into its own storage, so the
// caller's variables stay unchanged.
void SUB_CPBPT(double& CP, const double& P, const double& t);

// Region of (p, T): 0 outside the range, else 1, 2, 3 or 5. Consults and
// rewrites the cache of the last call.
void REGSOPT(const double& p, const double& T, Region& region);

// cp and v by region; a region of 0 on entry is chosen by REGSOPT and
// written back. For region 0 after the choice nothing is written.
void SUB_CPPT(double& cp, const double& p, const double& T, Region& region);
void SUB_VPT(double& v, const double& p, const double& T, Region& region);

}  // namespace vaporcalc::if97
