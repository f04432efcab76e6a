// Batch runs: one state per CSV line, results as CSV lines or JSON Lines,
// streamed: lines are read, computed (on several threads) and written in
// their input order as they go, in constant memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host_io.hpp"

namespace steam_host {

struct BatchOptions {
  std::string lang = "en";
  bool json = false;
  bool progress = false;  // a progress bar on standard error
  unsigned jobs = 1;      // computing threads
  // The columns to carry through unread (names as in the header, without a
  // unit); none given: every unknown column is carried, with a warning.
  std::optional<std::vector<std::string>> keep;
};

// A column name as the batch compares it: lower case, '-' read as '_'.
std::string column_key(std::string name);

// Reads the header and the states from the file descriptor `in`, writes one
// result line per state to `out`: the line number, the input cells as they
// came (columns the tool does not read among them), the results (with q_m
// and alpha_w also the relief sizing) and the message; each line ends as its
// input line did. A header cell may carry its column's unit in brackets.
// A line that fails, or cannot be read (too
// long, an unclosed quote), carries its message and the batch goes on;
// bytes that are not UTF-8 are carried as they came (escaped in JSON).
// Returns 0, 1 when a line failed, 2 when the header is unusable or
// the input cannot be read, 3 when the output cannot be written, 130 or 143
// when SIGINT or SIGTERM stopped it (host::catch_interrupts()) after the
// lines finished so far were written.
int run_batch(int in, host::Output& out, const BatchOptions& options);

}  // namespace steam_host
