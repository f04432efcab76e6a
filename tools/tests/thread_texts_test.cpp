// The English of THREADKIT's texts in the tools: a text outside the table is
// shown as it came and flagged; a note of two parts is translated in both.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "thread_texts.hpp"

namespace {

using thread_host::english;

TEST(ThreadTexts, TextsOfTheTableHaveTheirEnglish) {
  std::set<std::string_view> german;
  for (const auto& [de, en] : thread_host::english_texts()) {
    EXPECT_TRUE(german.insert(de).second) << de;  // each text once
    EXPECT_NE(de, en);
    EXPECT_EQ(english(de).text, en);
    EXPECT_TRUE(english(de).known);
  }
  EXPECT_EQ(english("").text, "");
}

TEST(ThreadTexts, AnUnknownTextComesAsItCameFlagged) {
  for (const std::string text : {"E:Neu", "Eingesetztes Gewinde , E:Neu", "E:Gewinde nicht vorgesehen "}) {
    const thread_host::English e = english(text);
    EXPECT_FALSE(e.known) << text;
    EXPECT_EQ(e.text, text + " [no English text]");
  }
}

TEST(ThreadTexts, ANoteOfTwoPartsInBoth) {
  const thread_host::English e = english("Eingesetztes Gewinde , Nur mit Steckschl\u00FCssel nach DIN 3124");
  EXPECT_TRUE(e.known);
  EXPECT_EQ(e.text, "thread now in use, socket wrench DIN 3124 only");
}

TEST(ThreadTexts, GermanAsTheLibraryWroteIt) {
  EXPECT_EQ(thread_host::in_language("E:Gewinde nicht vorgesehen", "de"), "E:Gewinde nicht vorgesehen");
  EXPECT_EQ(thread_host::in_language("E:Gewinde nicht vorgesehen", "en"), "E:thread not provided");
  EXPECT_EQ(thread_host::in_language("E:Neu", "de"), "E:Neu");
}

}  // namespace
