// The compile-time table of sin(pi / n) against the run-time sine of this
// platform's library, entry by entry: the bolt selection must propose what
// it proposed when every chord was computed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <cstdint>

#include "sine_table.hpp"

namespace {

TEST(SineTable, EveryWholeCountGivesTheRunTimeSine) {
  int differing = 0;
  for (int n = 1; n <= threadkit::kSineTableCounts; ++n) {
    volatile float count_at_run_time = static_cast<float>(n);
    const float count = count_at_run_time;
    const float computed = threadkit::sin_f(threadkit::kPi / count);
    const float table = threadkit::sin_pi_over(count);
    if (std::bit_cast<std::uint32_t>(computed) != std::bit_cast<std::uint32_t>(table)) {
      ADD_FAILURE() << "n = " << n << ": table " << table << ", run time " << computed;
      ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(SineTable, OtherCountsAreComputed) {
  for (float n : {0.5f, 4.5f, 1025.0f, 2000.0f, -8.0f, 0.0f}) {
    volatile float count = n;
    const float computed = threadkit::sin_f(threadkit::kPi / count);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(threadkit::sin_pi_over(count)),
              std::bit_cast<std::uint32_t>(computed))
        << "n = " << n;
  }
  volatile float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(threadkit::sin_pi_over(nan)));
}

}  // namespace
