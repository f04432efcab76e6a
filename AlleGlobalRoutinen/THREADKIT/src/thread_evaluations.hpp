// The kinds of evaluation the benchmark suite counts in THREADKIT (see
// evaluation_count.hpp): one thread lookup, one construction check.
#pragma once

#include <array>
#include <string_view>

#include "evaluation_count.hpp"

namespace threadkit {

enum class Evaluation { lookup, construction_check, count };

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Evaluation::count)>
    kEvaluationNames = {"MASSTABELLE", "KONTROLLE"};

inline void count_evaluation(Evaluation k) noexcept { alle::count_evaluation(k); }

}  // namespace threadkit
