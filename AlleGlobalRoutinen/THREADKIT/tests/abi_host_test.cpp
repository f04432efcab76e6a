// The library as a host sees it: loaded by path, entry points bound by name,
// records filled and read by byte offset (no public header is used here).
#include <gtest/gtest.h>

#include "record_bytes.hpp"

namespace {

using alle::testing::LoadedLibrary;

TEST(ThreadLibrary, BindsEveryEntryPointByName) {
  LoadedLibrary lib(LIBRARY_PATH);
  ASSERT_TRUE(lib.loaded()) << LIBRARY_PATH;
  for (const char* name : {"GEWDATEN", "GEWWAHL", "GEWKONTROLLE"}) {
    EXPECT_NE(lib.bind(name), nullptr) << name;
  }
  EXPECT_EQ(lib.bind("MASSTABELLE"), nullptr);
}

}  // namespace
