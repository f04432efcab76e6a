/*
 * Translates the library's German texts by exact, case-sensitive comparison with one fixed table.
 * The language choice comes first: German passes through unchanged, anything else goes to the
 * lookup, which calls itself for the second half of a joined note.
 */
#include "thread_texts.hpp"

namespace thread_host {

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// the views point at string literals. Spellings that differ only in case need a row each.
const std::vector<std::pair<std::string_view, std::string_view>>& english_texts() {
  static const std::vector<std::pair<std::string_view, std::string_view>> table = {
      // Messages of the thread lookup.
      {"E:Gewinde < M5 oder > M1000 nicht vorgesehen", "E:thread below M5 or above M1000 not provided"},
      {"E:Gewinde nicht vorgesehen", "E:thread not provided"},
      {"E:Stiftschraube nicht vorgesehen", "E:stud not provided"},
      {"E:Dehnschraube nicht vorgesehen", "E:reduced-shank bolt not provided"},
      {"E:Mutter DIN 2510 nicht vorgesehen", "E:nut DIN 2510 not provided"},
      {"E:Kapselmutter DIN 2510 nicht vorgesehen", "E:cap nut DIN 2510 not provided"},
      {"E:KapselMutter DIN 2510 nicht vorgesehen", "E:cap nut DIN 2510 not provided"},
      {"E:6Kt.-Schraube DIN EN ISO 4014 nicht vorgesehen", "E:hexagon head bolt DIN EN ISO 4014 not provided"},
      {"E:6Kt.-Schraube DIN EN ISO 4017 nicht vorgesehen", "E:hexagon head screw DIN EN ISO 4017 not provided"},
      {"E:Zyl.-Schraube DIN EN ISO 4762 nicht vorgesehen",
       "E:hexagon socket head cap screw DIN EN ISO 4762 not provided"},
      {"E:Gewindestift DIN EN ISO 4026 nicht vorgesehen", "E:set screw DIN EN ISO 4026 not provided"},
      {"E:Gewindestift DIN EN ISO 4028 nicht vorgesehen", "E:set screw DIN EN ISO 4028 not provided"},
      {"E:6Kt.-Mutter DIN EN ISO 4032 nicht vorgesehen", "E:hexagon nut DIN EN ISO 4032 not provided"},
      {"E:Nicht als Regelgewinde vorgesehen (Steigung eingeben)", "E:not provided as a coarse thread (give the pitch)"},
      {"E:Steigung nicht vorgesehen", "E:pitch not provided"},
      {"E:Gewinde mit eingegebener Steigung nicht vorgesehen", "E:thread not provided with the given pitch"},
      {"E:Schraubenart nicht vorgesehen", "E:kind of bolt not provided"},
      {"E:Rohrgewinde nicht vorgesehen", "E:pipe thread not provided"},
      // Notes of the bolt proposals.
      {"Nur mit Steckschl\u00FCssel nach DIN 3124", "socket wrench DIN 3124 only"},
      {"Eingesetztes Gewinde", "thread now in use"},
  };
  return table;
}

namespace {
// The blanks on both sides of the comma are part of the match.
constexpr std::string_view kInUseJoin = "Eingesetztes Gewinde , ";
}  // namespace

English english(std::string_view text) {
  // An empty text counts as known, so a blank message or note does not get the marker.
  if (text.empty()) return {std::string(), true};
  for (const auto& [german, english_text] : english_texts())
    if (text == german) return {std::string(english_text), true};
  // "Eingesetztes Gewinde , Nur mit Steckschlüssel nach DIN 3124" equals no row; the part after
  // the prefix does, giving "thread now in use, socket wrench DIN 3124 only".
  if (text.starts_with(kInUseJoin)) {
    const English rest = english(text.substr(kInUseJoin.size()));
    // With an unknown rest the whole German text is flagged below, not half translated.
    if (rest.known) return {"thread now in use, " + rest.text, true};
  }
  return {std::string(text) + " [no English text]", false};
}

// Any value other than "de" selects English. The known flag is dropped here, so only the suffix
// shows a missing translation.
std::string in_language(std::string_view text, std::string_view lang) {
  return lang == "de" ? std::string(text) : english(text).text;
}

}  // namespace thread_host
