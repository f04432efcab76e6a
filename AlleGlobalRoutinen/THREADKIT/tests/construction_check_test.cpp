// Bolt-circle construction check: order, stop rules and failure bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "construction_check.hpp"

namespace threadkit {
namespace {

// Bit numbers count from 0, so bit(6) is 64 and an expected word of kAny | bit(6) is 66.
constexpr std::int32_t bit(int b) { return std::int32_t{1} << b; }
// Bit 1 accompanies each specific failure bit in the expected words below, so a caller can test
// this one bit to learn that something failed.
constexpr std::int32_t kAny = 2;

// The table fills this struct by position, so moving a member silently shifts the numbers of each
// case. Tool A comes before tool B: in "20, 93.1f" the 93.1 is tool B.
struct CheckCase {
  const char* name;
  float d_bolt_circle;
  std::int32_t n_bolts;
  // Compared with the chord in checks 1 and 3. Reaching the chord already fails: 76.54 against
  // 76.5367 sets bit 6 in check 1, while 76.53 passes.
  float w_corners;
  float d_tool_a;
  // Enters check 1 as half the tool plus half the part: 93.1 / 2 + 60 / 2 = 76.55 exceeds 76.5367
  // and sets bit 7.
  float d_tool_b;
  // Gives check 2 its radial room, (200 - 100) / 2 = 50. A width of 100 has the half 50, which
  // equals the room and is expected to fail.
  float d_inner;
  float d_tool_c;
  // A mask, not a number: 1, 2, 4 and 8 select checks 1 to 4, 15 runs all four and 0 leaves the
  // result word as it came.
  std::int32_t check_bits;
  // The word before the call. Nonzero values here show that failures are ORed in: with bit 6
  // already set, adding would carry into bit 7.
  std::int32_t result_in;
  std::int32_t result_out;
};

// A circle of 200 mm with 8 bolts has the chord 200 sin(22.5 deg) = 76.5367;
// an inner diameter of 100 mm leaves a radial room of 50 mm.
const CheckCase kCases[] = {
    {"part at the chord fails check 1", 200, 8, 76.54f, 20, 20, 100, 0, 1, 0, kAny | bit(6)},
    {"part just below the chord passes", 200, 8, 76.53f, 20, 20, 100, 0, 1, 0, 0},
    {"part at the chord fails check 3", 200, 8, 76.54f, 20, 20, 100, 0, 4, 0, kAny | bit(16)},
    {"tool B beside the part", 200, 8, 60, 20, 93.1f, 100, 0, 1, 0, kAny | bit(7)},
    {"tool A beside the part", 200, 8, 60, 93.1f, 20, 100, 0, 1, 0, kAny | bit(8)},
    {"tool A zero, everything fits", 200, 8, 30, 0, 20, 100, 0, 1, 0, kAny | bit(11)},
    {"both tools zero", 200, 8, 30, 0, 0, 100, 0, 1, 0, kAny | bit(9) | bit(11)},
    {"step 1 fails: no bit 9, still bit 11", 200, 8, 80, 0, 0, 100, 0, 1, 0,
     kAny | bit(6) | bit(11)},
    {"tool B zero alone", 200, 8, 60, 20, 0, 100, 0, 1, 0, kAny | bit(9)},
    // Half the tool and half the part: a tool wider than the chord still
    // fits beside a narrower part (77 / 2 + 70 / 2 = 73.5).
    {"tool A wider than the chord beside a narrow part", 200, 8, 70, 77, 20, 100, 0, 1, 0, 0},
    {"tool B wider than the chord beside a narrow part", 200, 8, 70, 20, 77, 100, 0, 1, 0, 0},
    {"part does not clear the inner diameter", 200, 8, 100, 20, 20, 100, 0, 2, 0,
     kAny | bit(13)},
    {"tool B does not clear the inner diameter", 200, 8, 30, 20, 100, 100, 0, 2, 0,
     kAny | bit(14)},
    {"tool A does not clear the inner diameter", 200, 8, 30, 100, 20, 100, 0, 2, 0,
     kAny | bit(15)},
    {"check 2 with both tools zero", 200, 8, 30, 0, 0, 100, 0, 2, 0, kAny | bit(9) | bit(11)},
    {"check 3 negative tool B: bit 18, not 17", 200, 8, 30, 20, -5, 100, 0, 4, 0,
     kAny | bit(18)},
    {"check 3 runs every step", 200, 8, 80, 80, 80, 100, 0, 4, 0,
     kAny | bit(16) | bit(17) | bit(19)},
    {"check 3 tools zero", 200, 8, 30, 0, 0, 100, 0, 4, 0, kAny | bit(18) | bit(20)},
    {"check 4 further diameter", 200, 8, 30, 20, 20, 100, 76.54f, 8, 0, kAny | bit(26)},
    {"check 4 further diameter fits", 200, 8, 30, 20, 20, 100, 76.53f, 8, 0, 0},
    {"no check selected keeps the word", 200, 8, 500, 0, 0, 400, 500, 0, 0x12345678, 0x12345678},
    {"incoming bit 1 stays when all pass", 200, 8, 30, 20, 20, 100, 10, 15, kAny, kAny},
    {"bits are ORed, never carried", 200, 8, 80, 20, 20, 100, 0, 1, kAny | bit(6),
     kAny | bit(6)},
    {"zero bolts: every chord test fails", 200, 0, 1, 1, 1, 100, 1, 1 | 4 | 8, 0,
     kAny | bit(6) | bit(16) | bit(17) | bit(19) | bit(26)},
    {"all checks together", 200, 8, 80, 0, 0, 100, 80, 15, 0,
     kAny | bit(6) | bit(11) | bit(9) | bit(16) | bit(18) | bit(20) | bit(26)},
};

TEST(ConstructionCheck, Cases) {
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The call updates its last argument in place, so each case works on its own copy of the
    // starting word.
    std::int32_t result = c.result_in;
    // Fills the second and fifth parameters with the same 7 in each case, so no difference between
    // expected words comes from them.
    const float spare = 7.0f;
    SCHRAUBE_KONSTRUKTION_KONTROLLE(c.d_bolt_circle, spare, c.n_bolts, c.w_corners, spare,
                                    c.d_tool_a, c.d_tool_b, c.d_inner, c.d_tool_c, c.check_bits,
                                    result);
    EXPECT_EQ(result, c.result_out) << std::hex << result;
  }
}

// A NaN input is not comparable and fails every test it takes part in.
TEST(ConstructionCheck, NotANumberFails) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::int32_t result = 0;
  const float zero = 0.0f;
  SCHRAUBE_KONSTRUKTION_KONTROLLE(nan, zero, 8, 30.0f, zero, 20.0f, 20.0f, 100.0f, 10.0f, 15,
                                  result);
  // One NaN circle spoils both the chord and the radial room. Checks 1 and 2 stop at their first
  // failing step, bits 6 and 13, whereas check 3 goes on through bits 16, 17 and 19.
  EXPECT_EQ(result, kAny | bit(6) | bit(13) | bit(16) | bit(17) | bit(19) | bit(26));
}

}  // namespace
}  // namespace threadkit
