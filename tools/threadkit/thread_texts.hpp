// English for the texts of THREADKIT. Both message texts of the library are
// German (the second language's text only spells one word differently), and
// so are the notes of the bolt proposals; the hosts show them in English
// from this table, the library's bytes untouched.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace thread_host {

// The table: every message and note the library writes (UTF-8, as
// host::to_utf8 gives them) with its English text.
const std::vector<std::pair<std::string_view, std::string_view>>& english_texts();

struct English {
  std::string text;
  bool known;  // false: not in the table; `text` is the library's text, flagged
};

// The English of a library text. A note "Eingesetztes Gewinde , X" is
// translated in both parts. A text that is not in the table comes back as
// it came, followed by " [no English text]".
English english(std::string_view text);

// The text in the language asked for: "de" as the library wrote it, "en"
// its English.
std::string in_language(std::string_view text, std::string_view lang);

}  // namespace thread_host
