// IF97 region 3: the Helmholtz basic equation in (v, T), the density search
// for a given (p, T) and the specific volume with its cache. Units: p in
// MPa, T in K, v in m3/kg, rho in kg/m3, cp in kJ/(kg K). The callers have
// placed the state in region 3; no range is tested here.
#pragma once

#include <cstdint>

namespace vaporcalc::if97 {

// Pressure of region 3 from volume and temperature.
void SUB_PVT3N(double& p, const double& v, const double& T);
// cp of region 3 from volume and temperature; 0.0 for a volume that marks a
// failed density search (0), for a volume where the pressure falls with the
// density, and wherever the equation gives no finite value.
void SUB_CPVT3N(double& cp, const double& v, const double& T);

// Residual of the density search: p3(1/rho, T) - p.
double SUB_NULLP3N(const double& rho, const double& T, const double& p);

// A function f(x, T, p) whose root in x is sought.
using RootFunction = double (*)(const double& x, const double& T, const double& p);

// Secant search with bisection safeguards from the start abscissae x1, x2;
// at most 40 passes. ierr = 0 converged (relative step below tol), 1 failed.
// x holds the last estimate either way.
void WNPT3(const double& x1, const double& x2, RootFunction f, const double& p, const double& T,
           const double& tol, double& x, std::int32_t& ierr);

// The start pair of the density search around rho0 (0.999 and 1.001 times
// rho0), cut at the critical density so that it never straddles it.
void region3_start_pair(double rho0, double& x1, double& x2);

// Density for (p, T) by the root search from the start density rho0; 0 when
// the search fails.
void SUB_DITER3(double& rho, const double& p, const double& T, const double& rho0,
                const double& tol);

// Specific volume of region 3 for (p, T), with the cache of the last call.
// A failed density search gives v = 0 (cached like any other result).
void SUB_VPT3N(double& v, const double& p, const double& T);

}  // namespace vaporcalc::if97
