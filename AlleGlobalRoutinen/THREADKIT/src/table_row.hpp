// Access to the library's constant tables by row number.
#pragma once

#include <array>
#include <cstddef>

namespace threadkit {

template <class Row>
inline constexpr Row kBlankRow{};

// Row n of a table whose rows are numbered from 1. A number outside the
// table reads as a blank row (every field 0), as a blank text row does, so
// that no lookup can read past a table.
template <class Row, std::size_t N>
constexpr const Row& table_row(const std::array<Row, N>& table, int n) {
  return n >= 1 && static_cast<std::size_t>(n) <= N ? table[static_cast<std::size_t>(n) - 1]
                                                    : kBlankRow<Row>;
}

// True when n numbers a row of a table of N rows.
template <std::size_t N>
constexpr bool in_table(int n) {
  return n >= 1 && static_cast<std::size_t>(n) <= N;
}

}  // namespace threadkit
