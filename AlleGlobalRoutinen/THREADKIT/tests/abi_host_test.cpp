// The library as a host sees it: loaded by path, entry points bound by name,
// records filled and read by byte offset (no public header is used here).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "record_bytes.hpp"

namespace {

using alle::testing::EntryPoint;
using alle::testing::LoadedLibrary;
using alle::testing::padded;
using alle::testing::Record;

// CHECK_REC, 44 bytes.
namespace check {
constexpr std::size_t kSize = 44;
constexpr std::size_t D_BOLT_CIRCLE = 0, SPARE_A = 4, N_BOLTS = 8, W_CORNERS = 12, SPARE_B = 16,
                      D_TOOL_A = 20, D_TOOL_B = 24, D_INNER = 28, D_TOOL_C = 32, CHECK_BITS = 36,
                      RESULT_BITS = 40;
}  // namespace check

class ThreadLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lib_ = new LoadedLibrary(LIBRARY_PATH); }
  static void TearDownTestSuite() {
    delete lib_;
    lib_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(lib_->loaded()) << LIBRARY_PATH; }

  static EntryPoint entry(const char* name) { return lib_->bind(name); }

  static LoadedLibrary* lib_;
};

LoadedLibrary* ThreadLibrary::lib_ = nullptr;

TEST_F(ThreadLibrary, BindsEveryEntryPointByName) {
  for (const char* name : {"GEWDATEN", "GEWWAHL", "GEWKONTROLLE"}) {
    EXPECT_NE(entry(name), nullptr) << name;
  }
  for (const char* name : {"MASSTABELLE", "SCHRAUBEN_AUSWAHL", "SCHRAUBE_KONSTRUKTION_KONTROLLE"}) {
    EXPECT_EQ(entry(name), nullptr) << name;
  }
}

// ---------------------------------------------------------------- GEWKONTROLLE

Record check_record(float d_bolt_circle, std::int32_t n_bolts, float w_corners, float d_tool_a,
                    float d_tool_b, float d_inner, float d_tool_c, std::int32_t check_bits,
                    std::int32_t result_bits) {
  Record r(check::kSize, 0xAA);
  r.put_float(check::D_BOLT_CIRCLE, d_bolt_circle);
  r.put_int(check::N_BOLTS, n_bolts);
  r.put_float(check::W_CORNERS, w_corners);
  r.put_float(check::D_TOOL_A, d_tool_a);
  r.put_float(check::D_TOOL_B, d_tool_b);
  r.put_float(check::D_INNER, d_inner);
  r.put_float(check::D_TOOL_C, d_tool_c);
  r.put_int(check::CHECK_BITS, check_bits);
  r.put_int(check::RESULT_BITS, result_bits);
  return r;
}

// Only RESULT_BITS may change; the spares keep their bytes.
void expect_only_result_bits_changed(const Record& before, const Record& after) {
  for (std::size_t i = 0; i < check::RESULT_BITS; ++i) {
    EXPECT_EQ(before.bytes()[i], after.bytes()[i]) << "byte " << i;
  }
}

TEST_F(ThreadLibrary, ConstructionCheckPartAtTheChord) {
  const EntryPoint gewkontrolle = entry("GEWKONTROLLE");
  ASSERT_NE(gewkontrolle, nullptr);
  // 200 mm circle, 8 bolts: chord 76.54.
  Record r = check_record(200.0f, 8, 76.54f, 20.0f, 20.0f, 100.0f, 0.0f, 1 | 4, 0);
  const Record before = r;
  EXPECT_EQ(gewkontrolle(r.data()), 0);
  EXPECT_EQ(r.get_int(check::RESULT_BITS), 2 | 64 | 65536);
  expect_only_result_bits_changed(before, r);

  Record fits = check_record(200.0f, 8, 76.53f, 20.0f, 20.0f, 100.0f, 0.0f, 1 | 4, 0);
  EXPECT_EQ(gewkontrolle(fits.data()), 0);
  EXPECT_EQ(fits.get_int(check::RESULT_BITS), 0);
}

TEST_F(ThreadLibrary, ConstructionCheckKeepsIncomingBits) {
  const EntryPoint gewkontrolle = entry("GEWKONTROLLE");
  ASSERT_NE(gewkontrolle, nullptr);
  Record none = check_record(200.0f, 8, 500.0f, 0.0f, 0.0f, 400.0f, 500.0f, 0, 0x01020304);
  EXPECT_EQ(gewkontrolle(none.data()), 0);
  EXPECT_EQ(none.get_int(check::RESULT_BITS), 0x01020304);

  Record pass = check_record(200.0f, 8, 30.0f, 20.0f, 20.0f, 100.0f, 10.0f, 15, 2);
  EXPECT_EQ(gewkontrolle(pass.data()), 0);
  EXPECT_EQ(pass.get_int(check::RESULT_BITS), 2);
}

TEST_F(ThreadLibrary, ConstructionCheckToolBits) {
  const EntryPoint gewkontrolle = entry("GEWKONTROLLE");
  ASSERT_NE(gewkontrolle, nullptr);
  Record zero_tools = check_record(200.0f, 8, 30.0f, 0.0f, 0.0f, 100.0f, 0.0f, 1, 0);
  gewkontrolle(zero_tools.data());
  EXPECT_EQ(zero_tools.get_int(check::RESULT_BITS), 2 | 512 | 2048);

  Record negative_b = check_record(200.0f, 8, 30.0f, 20.0f, -5.0f, 100.0f, 0.0f, 4, 0);
  gewkontrolle(negative_b.data());
  EXPECT_EQ(negative_b.get_int(check::RESULT_BITS), 2 | 262144);
}

}  // namespace
