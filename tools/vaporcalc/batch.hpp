// Batch runs: one state per CSV line, results as CSV (or JSON) lines.
#pragma once

#include <iosfwd>
#include <string_view>

namespace steam_host {

// Reads the header and the states from `in`, writes one result line per
// state to `out`. A line that fails carries its message and the batch goes
// on. Returns 0, 1 when a line failed, 2 when the header is unusable.
int run_batch(std::istream& in, std::ostream& out, std::string_view lang, bool json, bool progress);

}  // namespace steam_host
