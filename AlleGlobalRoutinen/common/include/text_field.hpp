// Fixed-width, blank-padded, non-terminated 8-bit text fields.
//
// Record texts are never NUL-terminated: a field of n bytes holds n
// characters, left-aligned and filled with blanks. Nothing here looks for a
// terminator in a record field; every copy is by explicit width.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace alle {

inline constexpr char kBlank = ' ';

template <std::size_t N>
using Text = std::array<char, N>;

// Fill the whole field with blanks.
template <std::size_t N>
constexpr void blank(Text<N>& field) noexcept {
  field.fill(kBlank);
}

template <std::size_t N>
constexpr Text<N> blank_text() noexcept {
  Text<N> t{};
  t.fill(kBlank);
  return t;
}

template <std::size_t N>
inline constexpr Text<N> kBlankText = blank_text<N>();

// True when every character of the field is a blank (at run time compared
// in blocks, not character by character).
template <std::size_t N>
constexpr bool is_blank(const Text<N>& field) noexcept {
  if (std::is_constant_evaluated()) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == kBlank; });
  }
  if constexpr (N % 8 == 0) {
    // Eight characters at a time; the loop is unrolled and stays inline.
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < N; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, field.data() + i, sizeof word);
      differ |= word ^ kBlanks;
    }
    return differ == 0;
  } else {
    return std::memcmp(field.data(), kBlankText<N>.data(), N) == 0;
  }
}

// True when both fields hold the same characters (at run time compared
// eight bytes at a time: callers in the searches compare a field with
// several texts that mostly differ in the first eight bytes).
template <std::size_t N>
constexpr bool same_text(const Text<N>& a, const Text<N>& b) noexcept {
  if (std::is_constant_evaluated() || N % 8 != 0) return a == b;
  for (std::size_t i = 0; i < N; i += 8) {
    std::uint64_t wa;
    std::uint64_t wb;
    std::memcpy(&wa, a.data() + i, sizeof wa);
    std::memcpy(&wb, b.data() + i, sizeof wb);
    if (wa != wb) return false;
  }
  return true;
}

// Replace the field by `text`, left-aligned, blanks to the end; a longer
// text is cut at the width of the field.
template <std::size_t N>
constexpr void assign(Text<N>& field, std::string_view text) noexcept {
  const std::size_t n = std::min(N, text.size());
  std::copy_n(text.begin(), n, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), kBlank);
}

template <std::size_t N>
constexpr Text<N> make_text(std::string_view text) noexcept {
  Text<N> t{};
  assign(t, text);
  return t;
}

// The first N bytes of a record field of at least N bytes.
template <std::size_t N>
inline void copy_in(Text<N>& field, const char* record_field) noexcept {
  std::copy_n(record_field, N, field.begin());
}

// Write the N characters back into a record field that is one byte wider
// and set that last byte to a blank.
template <std::size_t N>
inline void copy_back_padded(char* record_field, const Text<N>& field) noexcept {
  std::copy_n(field.begin(), N, record_field);
  record_field[N] = kBlank;
}

// Write the N characters back into a record field of exactly N bytes.
template <std::size_t N>
inline void copy_back(char* record_field, const Text<N>& field) noexcept {
  std::copy_n(field.begin(), N, record_field);
}

template <std::size_t N>
constexpr std::string_view view(const Text<N>& field) noexcept {
  return std::string_view(field.data(), N);
}

}  // namespace alle
