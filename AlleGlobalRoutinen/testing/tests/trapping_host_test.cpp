// A host that traps floating-point exceptions and rounds upward, as Fortran
// and numerical codes run for debugging and in production: invalid
// operation, division by zero and overflow unmasked, rounding toward plus
// infinity, the inexact flag raised before the call. Every record of the
// fuzz corpora (and the states that once hung under upward rounding) must
// come back byte for byte as under the default environment, without a trap,
// and the host's environment must be as it was: the same control, the same
// raised flags (inexact only), nothing that the call raised.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "concurrent_calls.hpp"
#include "record_bytes.hpp"

namespace {

using alle::testing::EntryPoint;
using alle::testing::LoadedLibrary;
using Bytes = std::vector<unsigned char>;

constexpr int kTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The whole environment as the processor holds it.
struct Environment {
  std::uint32_t mxcsr;
  std::uint16_t x87_control;
  std::uint16_t x87_flags;  // exception flags, stack fault and error summary
  bool operator==(const Environment&) const = default;
};

Environment environment() {
  Environment e{};
  std::uint16_t status;
  asm volatile("stmxcsr %0\n\tfnstcw %1\n\tfnstsw %2"
               : "=m"(e.mxcsr), "=m"(e.x87_control), "=m"(status)
               :
               : "memory");
  e.x87_flags = static_cast<std::uint16_t>(status & 0x80FF);
  return e;
}

void default_environment() { std::fesetenv(FE_DFL_ENV); }

void trapping_environment() {
  default_environment();
  // A flag of the host's own, still masked, in both units: glibc raises
  // it in the x87 unit, a division in SSE registers raises it there.
  std::feraiseexcept(FE_INEXACT);
  volatile double one = 1.0;
  volatile double third = one / 3.0;
  (void)third;
  std::fesetround(FE_UPWARD);
  feenableexcept(kTraps);
}

struct Case {
  const char* library;
  const char* entry;
  const char* corpus;
  std::size_t size;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.entry; }

class TrappingHost : public ::testing::TestWithParam<Case> {};

TEST_P(TrappingHost, EveryCorpusRecordAsUnderTheDefaultEnvironment) {
  const Case& c = GetParam();
  std::vector<Bytes> records =
      alle::testing::corpus_records(std::string(ALLE_CORPUS_DIR) + "/" + c.corpus, c.size);
  ASSERT_FALSE(records.empty());
  if (std::string(c.entry) == "VAPORCALC") {
    // Mode 2 at 219 bar gauge and mode 1 at 374 degC, both with X = 0.5.
    for (const auto& [mode, t, p_gauge] : {std::tuple{2.0, 0.0, 219.0}, std::tuple{1.0, 374.0, 0.0}}) {
      Bytes r(c.size, 0);
      const double fields[4] = {mode, t, p_gauge, 0.5};  // MODE, T, P_GAUGE, X at 0, 8, 16, 24
      std::memcpy(r.data(), fields, sizeof fields);
      records.push_back(r);
    }
  }
  const LoadedLibrary library(c.library);
  ASSERT_TRUE(library.loaded()) << c.library;
  const EntryPoint::Raw call = library.bind(c.entry).function();
  ASSERT_NE(call, nullptr);

  std::size_t differing = 0;
  std::size_t environments_changed = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    Bytes expected = records[k];
    default_environment();
    const std::int32_t expected_result = call(expected.data());

    Bytes got = records[k];
    trapping_environment();
    const Environment before = environment();
    const std::int32_t result = call(got.data());
    const Environment after = environment();
    default_environment();

    if (result != expected_result || got != expected) {
      if (differing++ < 3) ADD_FAILURE() << c.entry << " record " << k << ": not as under the default environment";
    }
    if (!(after == before)) {
      if (environments_changed++ < 3) {
        ADD_FAILURE() << std::hex << c.entry << " record " << std::dec << k
                      << " left the environment changed: MXCSR " << std::hex << before.mxcsr
                      << " -> " << after.mxcsr << ", x87 control " << before.x87_control << " -> "
                      << after.x87_control << ", x87 flags " << before.x87_flags << " -> "
                      << after.x87_flags;
      }
    }
  }
  EXPECT_EQ(differing, 0u) << "of " << records.size() << " records";
  EXPECT_EQ(environments_changed, 0u) << "of " << records.size() << " records";
}

INSTANTIATE_TEST_SUITE_P(
    Corpora, TrappingHost,
    ::testing::Values(Case{VAPORCALC_PATH, "VAPORCALC", "vaporcalc", 448},
                      Case{VAPORCALC_PATH, "B_ISEX1", "b_isex1", 200},
                      Case{VAPORCALC_PATH, "B_CP1", "b_cp1", 24},
                      Case{THREADKIT_PATH, "GEWDATEN", "gewdaten", 304},
                      Case{THREADKIT_PATH, "GEWWAHL", "gewwahl", 1936},
                      Case{THREADKIT_PATH, "GEWKONTROLLE", "gewkontrolle", 44}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.entry); });

}  // namespace
