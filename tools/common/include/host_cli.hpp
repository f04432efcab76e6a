// What both command-line hosts share: the exit codes, parsing with usage
// errors as exit code 2, and output that fails loudly.
#pragma once

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace host {

// The exit codes that docs/cli.md promises.
enum Exit : int {
  kOk = 0,
  kFailed = 1,  // a library message, a failed line or check, a state that cannot be drawn
  kUsage = 2,   // the command line or an input file is unusable
  kOutput = 3,  // the results could not be written (full disk, closed pipe, ...)
};

// A write to a closed pipe reports EPIPE to the writer instead of ending the
// process without a word.
inline void report_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

// Parses the command line. Help and version end with 0, every other parse
// error is a usage error. No value: go on.
inline std::optional<int> parse(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    app.exit(e);
    return kOk;
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kUsage;
  }
  return std::nullopt;
}

// True once writing to `f` has failed; prints why (once) to standard error.
inline bool write_failed(std::FILE* f, const char* tool, const char* what = "standard output") {
  static bool reported = false;
  if (std::ferror(f) == 0) return false;
  if (!reported) {
    reported = true;
    const int err = errno;
    fmt::print(stderr, "{}: cannot write {}: {}\n", tool, what, err != 0 ? std::strerror(err) : "write error");
  }
  return true;
}

// Runs a command; a write to standard output that failed inside the
// formatting library (which reports it by an exception) is exit code 3.
template <class Command>
int guarded(const char* tool, Command command) {
  try {
    return command();
  } catch (const std::system_error& e) {
    errno = e.code().value();
    if (std::ferror(stdout) == 0) throw;  // not a failed write
    write_failed(stdout, tool);
    return kOutput;
  }
}

// Flushes standard output and turns a write error into exit code 3.
inline int finish(const char* tool, int rc) {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    write_failed(stdout, tool);
    return kOutput;
  }
  return rc;
}

}  // namespace host
