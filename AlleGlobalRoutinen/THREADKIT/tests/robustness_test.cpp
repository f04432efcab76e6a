// Records a careless or hostile host might hand in: random bytes and random
// mixtures of valid and invalid fields. Every call must come back (no hang,
// no crash), with a result of 0 or 1, a message only as the library's own
// text, and rows only as "FREI" or a proposal.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "threadkit.h"

namespace {

template <class Rec>
Rec random_bytes(std::mt19937& rng) {
  Rec rec;
  auto* bytes = reinterpret_cast<unsigned char*>(&rec);
  for (std::size_t i = 0; i < sizeof rec; ++i) bytes[i] = static_cast<unsigned char>(rng());
  return rec;
}

float pick(std::mt19937& rng, std::initializer_list<float> values) {
  return *(values.begin() + rng() % values.size());
}

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(Robustness, ThreadRecords) {
  std::mt19937 rng(20261222);
  for (int i = 0; i < 20000; ++i) {
    THREAD_REC rec = random_bytes<THREAD_REC>(rng);
    if (i % 2 == 0) {
      // Mostly meaningful: a diameter near the chart, a known or odd pitch,
      // flags 0 or 1, a known or odd kind and pipe size.
      rec.LANG = static_cast<int32_t>(rng() % 4);
      rec.STATUS = (rng() % 2) != 0 ? 2 : 0;
      rec.D_NOM = pick(rng, {4.9f, 5, 6, 10, 12.7f, 16, 24, 36, 64, 68, 72, 300, 1000, 1000.5f,
                             kNan, -kInf, 0});
      rec.PITCH = pick(rng, {0, -1, 0.75f, 0.8f, 1, 1.25f, 1.5f, 2, 3, 6, 8, 0.7f, kNan});
      int32_t* flags = &rec.F_PIPE_A;
      for (int f = 0; f < 13; ++f) flags[f] = (rng() % 6) == 0 ? 1 : 0;
      const char* kinds[] = {"  ", "SS", "DS", "XX", "S "};
      std::memcpy(rec.KIND, kinds[rng() % 5], 2);
      const char* sizes[] = {"1/2   ", "6     ", "7/16  ", "      "};
      std::memcpy(rec.PIPE_SIZE, sizes[rng() % 4], 6);
    }
    const int32_t lang = rec.LANG;
    char msg_before[81];
    std::memcpy(msg_before, rec.MSG_TEXT, 81);
    const int32_t rc = GEWDATEN(&rec);
    ASSERT_TRUE(rc == 0 || rc == 1);
    const std::string msg(rec.MSG_TEXT, rec.MSG_TEXT + 81);
    if (rc == 1 && (lang == 1 || lang == 2)) {
      ASSERT_EQ(msg.substr(0, 2), "E:") << i;
      ASSERT_EQ(msg[80], ' ');
    } else {
      ASSERT_EQ(std::memcmp(msg_before, rec.MSG_TEXT, 81), 0) << i;
    }
  }
}

TEST(Robustness, SelectionRecords) {
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) {
    SELECT_REC rec = random_bytes<SELECT_REC>(rng);
    rec.LANG = 1;
    if (i % 2 == 0) {
      std::memcpy(rec.KIND, (rng() % 2) != 0 ? "SS" : "DS", 2);
      float* numbers = &rec.A_REQ;
      for (int f = 0; f < 20; ++f) {
        numbers[f] = pick(rng, {0, 1, 8, 20, 300, 5000, 400000, -3, kNan, kInf, 1e30f});
      }
      rec.METHOD_BITS = static_cast<int32_t>((1u << (28 + rng() % 4)) | (rng() % 4));
    }
    ASSERT_EQ(GEWWAHL(&rec), 0);
    for (const auto& row : rec.ROWS) {
      const std::string text(row, row + 80);
      ASSERT_TRUE(text == "FREI" + std::string(76, ' ') ||
                  (text.substr(3, 5) == "   M " && text[2] >= '0' && text[2] <= '9' &&
                   text[0] != '-' && text[1] != '-'))
          << i << ": " << text;
    }
  }
}

TEST(Robustness, CheckRecords) {
  std::mt19937 rng(11);
  for (int i = 0; i < 20000; ++i) {
    CHECK_REC rec = random_bytes<CHECK_REC>(rng);
    const int32_t before = rec.RESULT_BITS;
    ASSERT_EQ(GEWKONTROLLE(&rec), 0);
    // Bits are only ever added.
    ASSERT_EQ(rec.RESULT_BITS & before, before);
  }
}

}  // namespace
