// The interface that the four IFC-67 sub-regions implement, as the region
// scheme and the inverse tasks call them.
//
// Sub-region n is the struct Un (subregion1.hpp ... subregion4.hpp); the
// routine Un::F1_V is the routine Un_F1_V of the formulation's naming
// scheme: the digit the sub-region, F1 the pressure-volume relation, F2 the
// reduced entropy, F3 the reduced enthalpy, and a wrapper's suffix the
// quantity it delivers. Every sub-region has the five wrappers below, each
// with the context of the running call first:
//
//   F1_V(ctx, theta, beta, chi, v)      reduced volume and volume (m3/kg)
//   F2_S(ctx, theta, beta, sigma, s)    reduced entropy and entropy
//   F3_H(ctx, theta, beta, eps, h)      reduced enthalpy and enthalpy
//   F1_P(ctx, theta, chi, beta_start, beta_end, beta, p)
//                                       reduced pressure and pressure (bar)
//                                       at the volume chi
//   F3_T(ctx, beta, eps, theta_start, theta_end, theta, t)
//                                       reduced temperature and temperature
//                                       (degC) at the enthalpy eps
//
// Where the formulation finds a value by a search (F1_P and F3_T of
// sub-regions 1 and 2, F1_V of 3 and 4, searched over the sub-region's own
// volume bracket), the working variable holds the answer or the last trial
// and the engineering result is written only when the search finished.
// F1_P of sub-regions 3 and 4 is the equation itself: their bracket
// arguments are not read. The base equations differ between the families
// (sub-regions 1 and 2 are Gibbs functions of theta and beta, 3 and 4
// Helmholtz functions of theta and chi) and are each family's own.
#pragma once

#include "ifc67/subregion1.hpp"
#include "ifc67/subregion2.hpp"
#include "ifc67/subregion3.hpp"
#include "ifc67/subregion4.hpp"

namespace vaporcalc::ifc67 {

template <class S>
concept Subregion = requires(CallContext& ctx, const double& in, double& out) {
  S::F1_V(ctx, in, in, out, out);
  S::F2_S(ctx, in, in, out, out);
  S::F3_H(ctx, in, in, out, out);
  S::F1_P(ctx, in, in, in, in, out, out);
  S::F3_T(ctx, in, in, in, in, out, out);
};

static_assert(Subregion<U1> && Subregion<U2> && Subregion<U3> && Subregion<U4>);

// f(Un{}) for the sub-region n = 1 ... 4: the one place where a sub-region
// number becomes its routines.
template <class F>
decltype(auto) with_subregion(int n, F&& f) {
  switch (n) {
    case 1: return f(U1{});
    case 2: return f(U2{});
    case 3: return f(U3{});
    default: return f(U4{});
  }
}

}  // namespace vaporcalc::ifc67
