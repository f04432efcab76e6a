// THREADKIT from many threads at once: every record after every call as
// when the thread's call sequence runs alone. GEWDATEN hands back results
// that a lookup does not compute as the thread's own previous call left
// them, so each thread's records depend on its own history.
#include <gtest/gtest.h>

#include "concurrent_calls.hpp"

namespace {

using alle::testing::EntrySpec;

TEST(ThreadkitFromThreads, EveryRecordAsWhenTheThreadRunsAlone) {
  const std::string corpus = ALLE_CORPUS_DIR;
  const std::vector<EntrySpec> entries = {
      {"GEWDATEN", corpus + "/gewdaten", 304, {}},
      {"GEWWAHL", corpus + "/gewwahl", 1936, {}},
      {"GEWKONTROLLE", corpus + "/gewkontrolle", 44, {}},
  };
  alle::testing::expect_concurrent_calls_as_alone(LIBRARY_PATH, entries, {.threads = 16, .calls_per_thread = 4000, .seed = 1});
}

}  // namespace
