// Record texts for the terminal: the libraries write fixed-width, blank-padded
// 8-bit texts; a host shows them as UTF-8 without the trailing blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The 8-bit characters the libraries write: u umlaut both as 0xFC (Latin-1)
// and as 0x81 (code page 850), U umlaut 0xDC, the degree sign 0xB0 and
// "less or equal" 0xF3 (its glyph in code page 437). Any other byte above
// 0x7F is read as Latin-1.
inline void append_utf8(std::string& out, unsigned char c) {
  switch (c) {
    case 0x81: out += "\u00FC"; return;
    case 0xF3: out += "\u2264"; return;
    default: break;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text of a record field (every byte of it), trailing blanks removed.
inline std::string to_utf8(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && field[end - 1] == ' ') --end;
  std::string out;
  out.reserve(end + 8);
  for (std::size_t i = 0; i < end; ++i) append_utf8(out, static_cast<unsigned char>(field[i]));
  return out;
}

template <std::size_t N>
std::string to_utf8(const char (&field)[N]) {
  return to_utf8(std::string_view(field, N));
}

template <std::size_t N>
bool is_blank(const char (&field)[N], std::size_t used = N) {
  for (std::size_t i = 0; i < used && i < N; ++i)
    if (field[i] != ' ') return false;
  return true;
}

template <std::size_t N>
void fill_blanks(char (&field)[N]) {
  for (char& c : field) c = ' ';
}

// Copies `text` (ASCII) left-aligned into the field and fills blanks.
template <std::size_t N>
void set_text(char (&field)[N], std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : ' ';
}

}  // namespace host
