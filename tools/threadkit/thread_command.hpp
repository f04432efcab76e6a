// `threadkit thread` and `threadkit batch`: the options of a thread lookup,
// their checks, and the lookup's report as a table or JSON.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "host_io.hpp"
#include "thread_host.hpp"

namespace thread_host {

struct ThreadOptions {
  ThreadInput in;
  std::string designation, pipe_kind = "a";
  float pitch = 0;
  bool nonstandard = false;
  bool json = false;
  std::string lang = "en";  // of messages: "de" as the library writes them, "en"
  CLI::Option *pitch_opt{}, *mu_head_opt{}, *mu_thread_opt{}, *hole_opt{}, *pipe_kind_opt{};

  void add(CLI::App* app);
};

struct Report {
  int rc;            // 0, 1 a library message, 2 a usage error
  std::string text;  // the table, or the JSON object (one line when `compact`)
  std::string error; // for standard error
};

Report thread_report(const ThreadOptions& o, bool compact = false);

// One lookup per line of the file descriptor `in`, each line the arguments
// of `threadkit thread`; all lookups in this one process, in order, written
// to `out`. A line that fails or cannot be read (too long, an unclosed quote)
// carries its message and the batch goes on. Returns 0, 1 when a line
// failed, 2 when the input cannot be read, 3 when the output cannot be
// written, 130 or 143 when SIGINT or SIGTERM stopped it
// (host::catch_interrupts()) after the lines finished so far were written.
// `lang` is the language of the messages of a line that gives no --lang.
int thread_batch(int in, host::Output& out, bool json, const std::string& lang);

}  // namespace thread_host
