// The reversing step search.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <utility>

#include "ifc67/step_search.hpp"

namespace vaporcalc::ifc67 {
namespace {

struct Counting {
  int* calls;
  double operator()(double x) const {
    ++*calls;
    return x * x;
  }
};

TEST(StepSearch, FindsRootOfIncreasingFunction) {
  int calls = 0;
  double x = 0.0;
  ASSERT_TRUE(reversing_step_search(Counting{&calls},
                                    {.target = 2.0, .start = 1.0, .end = 2.0,
                                     .direction = Monotony::increasing},
                                    x));
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-4);
  EXPECT_LT(calls, 100);
}

TEST(StepSearch, FindsRootOfDecreasingFunction) {
  double x = 0.0;
  ASSERT_TRUE(reversing_step_search([](double v) { return 1.0 / v; },
                                    {.target = 0.25, .start = 1.0, .end = 10.0,
                                     .direction = Monotony::decreasing},
                                    x));
  EXPECT_NEAR(x, 4.0, 1e-4);
}

TEST(StepSearch, EqualStartAndEndFinishWithoutEvaluating) {
  int calls = 0;
  double x = 0.0;
  EXPECT_TRUE(reversing_step_search(Counting{&calls},
                                    {.target = 2.0, .start = 3.0, .end = 3.0,
                                     .direction = Monotony::increasing},
                                    x));
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(calls, 0);
}

TEST(StepSearch, TargetBeyondTheEndGivesUpAtTheEndAfterTheStepLimit) {
  int calls = 0;
  double x = 0.0;
  EXPECT_FALSE(reversing_step_search(Counting{&calls},
                                     {.target = 100.0, .start = 1.0, .end = 2.0,
                                      .direction = Monotony::increasing},
                                     x));
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(calls, 1001);  // the 1001st trial that neither hits nor passes gives up
}

TEST(StepSearch, UnorderedOrNonFiniteBracketsGiveUpAtOnce) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [lo, hi] : {std::pair{2.0, 1.0}, std::pair{nan, 1.0}, std::pair{1.0, nan},
                        std::pair{1.0, inf}, std::pair{-inf, 1.0}}) {
    int calls = 0;
    double x = 0.0;
    EXPECT_FALSE(reversing_step_search(Counting{&calls},
                                       {.target = 2.0, .start = lo, .end = hi,
                                        .direction = Monotony::increasing},
                                       x))
        << lo << " " << hi;
    EXPECT_EQ(calls, 0);
  }
}

TEST(StepSearch, NanTargetOrFunctionGivesUpInBoundedTime) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int calls = 0;
  double x = 0.0;
  EXPECT_FALSE(reversing_step_search(Counting{&calls},
                                     {.target = nan, .start = 1.0, .end = 2.0,
                                      .direction = Monotony::increasing},
                                     x));
  EXPECT_EQ(calls, 1001);
  EXPECT_FALSE(reversing_step_search([nan](double) { return nan; },
                                     {.target = 1.0, .start = 1.0, .end = 2.0,
                                      .direction = Monotony::decreasing},
                                     x));
}

// A bracket whose walk reaches the end exactly and then takes back a trial
// that rounds to one unit above it; the search must still give up at the end.
TEST(StepSearch, TakingBackATrialAtTheEndCannotHang) {
  for (auto [lo, hi] : {std::pair{1.8711561965978918, 2.902705640970351},
                        std::pair{1.2963831815084443, 2.5173801064739227},
                        std::pair{0.7071914306936905, 1.8566343086400434}}) {
    int calls = 0;
    double x = 0.0;
    EXPECT_FALSE(reversing_step_search(Counting{&calls},
                                       {.target = 100.0, .start = lo, .end = hi,
                                        .direction = Monotony::increasing},
                                       x))
        << lo << " " << hi;
    EXPECT_EQ(x, hi);
    EXPECT_EQ(calls, 1001);
  }
}

// A target beyond the end under every rounding direction a host may leave
// set: the walk arrives at the end and the search gives up there. Rounded
// upward, the take-back at the end once never ended (the shrinking step
// stuck at the smallest denormal, the end plus it above the end).
TEST(StepSearch, GivesUpAtTheEndUnderEveryRoundingDirection) {
  for (int rounding : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (auto [lo, hi] : {std::pair{1.0, 2.0}, std::pair{1.8711561965978918, 2.902705640970351}}) {
      int calls = 0;
      double x = 0.0;
      std::fesetround(rounding);
      const bool found = reversing_step_search(
          Counting{&calls}, {.target = 100.0, .start = lo, .end = hi, .direction = Monotony::increasing},
          x);
      std::fesetround(FE_TONEAREST);
      EXPECT_FALSE(found) << rounding << " " << lo;
      EXPECT_NEAR(x, hi, 1e-12) << rounding << " " << lo;  // downward: a unit below
      EXPECT_LE(calls, 1001) << rounding << " " << lo;
    }
  }
}

TEST(StepSearch, AbsoluteStepExitFinishesEarly) {
  double x = 0.0;
  ASSERT_TRUE(reversing_step_search([](double v) { return v; },
                                    {.target = 0.3, .start = 0.0, .end = 1.0,
                                     .direction = Monotony::increasing, .abs_step_exit = 1e-3},
                                    x));
  EXPECT_NEAR(x, 0.3, 1e-2);
}

}  // namespace
}  // namespace vaporcalc::ifc67
