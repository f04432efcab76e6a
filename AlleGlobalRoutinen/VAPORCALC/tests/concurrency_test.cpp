// VAPORCALC from many threads at once: every record after every call as
// when the thread's call sequence runs alone. The B_CP1 records are also
// repeated with P and T moved by less than and about as much as the window
// of its region and volume caches (1e-6 MPa, 1e-6 K), so that each thread's
// calls meet the caches its own earlier calls left.
#include <gtest/gtest.h>

#include "concurrent_calls.hpp"

namespace {

using alle::testing::EntrySpec;

TEST(VaporcalcFromThreads, EveryRecordAsWhenTheThreadRunsAlone) {
  const std::string corpus = ALLE_CORPUS_DIR;
  const std::vector<EntrySpec> entries = {
      {"VAPORCALC", corpus + "/vaporcalc", 448, {}},
      {"B_ISEX1", corpus + "/b_isex1", 200, {}},
      {"B_CP1", corpus + "/b_cp1", 24, {{0, 2e-5}, {8, 2e-6}}},  // P bar, T degC
  };
  alle::testing::expect_concurrent_calls_as_alone(LIBRARY_PATH, entries, {});
}

}  // namespace
