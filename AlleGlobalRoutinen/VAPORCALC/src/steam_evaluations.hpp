// The kinds of base-equation evaluation the benchmark suite counts in
// VAPORCALC (see evaluation_count.hpp): the saturation line and the closed
// forms of the four IFC-67 sub-regions, and the IF97 equations of the heat
// capacity. Searches and wrappers are not evaluations of their own; they
// count the base equations they call. Sub-region 4 is psi3 of sub-region 3
// plus a correction: one of its evaluations counts one of sub-region 3 and
// one correction (its own kind), so the routines are the ones the library
// needs and none exists for the counting.
#pragma once

#include <array>
#include <string_view>

#include "evaluation_count.hpp"

namespace vaporcalc {

enum class Evaluation {
  saturation_line,  // beta_K(theta)
  u1_chi,
  u1_sigma,
  u1_epsilon,
  u2_chi,
  u2_sigma,
  u2_epsilon,
  u3_beta,
  u3_sigma,
  u3_epsilon,
  u4_beta,     // the sub-region 4 correction (beside a u3_beta)
  u4_sigma,    // the same, at a known chi (beside a u3_sigma)
  u4_epsilon,  // the same, at a known chi (beside a u3_epsilon)
  if97_cp1,    // SUB_CPPT1N
  if97_cp2,    // SUB_CPPT2N
  if97_cp5,    // SUB_CPPT5N
  if97_p3,     // SUB_PVT3N, the equation of the region-3 density search
  if97_cp3,    // SUB_CPVT3N
  if97_v3_start,  // SUB_VEST3, the fitted start volume of region 3
  if97_psat,   // SUB_PSATTN
  if97_b23,    // SUB_FB23
  count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Evaluation::count)>
    kEvaluationNames = {"BETAK", "U1_F1", "U1_F2", "U1_F3", "U2_F1", "U2_F2", "U2_F3",
                        "U3_F1", "U3_F2", "U3_F3", "U4_F1", "U4_F2", "U4_F3",
                        "CPPT1N", "CPPT2N", "CPPT5N", "PVT3N", "CPVT3N", "VEST3",
                        "PSATTN", "FB23"};

inline void count_evaluation(Evaluation k) noexcept { alle::count_evaluation(k); }

}  // namespace vaporcalc
