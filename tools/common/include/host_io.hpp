// Input and output of the batch commands: lines read in bounded memory,
// results written as whole lines, interrupts that end a run cleanly, and an
// output file replaced only by a complete run.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

// The longest input line (or quoted record) a batch reads: 1 MiB. A longer
// line becomes an error line; it is skipped without being held in memory.
constexpr std::size_t kMaxLine = std::size_t{1} << 20;

// --- Interrupts -----------------------------------------------------------

// SIGINT and SIGTERM no longer end the process: they are noted, and a read
// that waits for input returns (EINTR), so that a batch stops reading,
// writes every line it has finished and ends with interrupted_exit(). A
// signal the process was started to ignore (nohup, a background job) stays
// ignored. Call once, before any thread starts.
void catch_interrupts();

// The signal that arrived (SIGINT, SIGTERM), or 0.
int interrupted();

// 128 + the signal: 130 for SIGINT, 143 for SIGTERM.
inline int interrupted_exit(int signal) { return 128 + signal; }

// "SIGINT", "SIGTERM".
const char* signal_name(int signal);

// Threads started while this lives do not take SIGINT and SIGTERM: the
// signal reaches the thread that reads and writes.
class InterruptsBlocked {
 public:
  InterruptsBlocked();
  ~InterruptsBlocked();
  InterruptsBlocked(const InterruptsBlocked&) = delete;
  InterruptsBlocked& operator=(const InterruptsBlocked&) = delete;

 private:
  sigset_t saved_;  // the thread's signal mask before
};

// --- Input ----------------------------------------------------------------

// Opens the input of a batch: "-" is standard input. A file that cannot be
// opened and a directory are usage errors: the message, prefixed with `who`,
// is printed and no value returned.
std::optional<int> open_input(const std::string& path, const char* who);

// Records of a batch input, one per line; with `csv_quotes` a record runs on
// over line ends inside a double-quoted cell. Reads in bounded memory: a
// record longer than kMaxLine is skipped up to its line end and reported as
// too long, and a quote still open after kMaxLine bytes or at the end of the
// input ends its record at its first line (reported as an unclosed quote);
// the lines after it are read again as records of their own.
class LineReader {
 public:
  enum class Status {
    kOk,
    kTooLong,        // `text` is empty
    kUnclosedQuote,  // `text` is the record's first line
  };
  struct Record {
    std::string text;  // without the line end
    std::size_t line = 0;  // number of the first line, from 1
    Status status = Status::kOk;
    bool crlf = false;  // the record ended with CR LF (the CR is not in `text`)
  };

  LineReader(int fd, bool csv_quotes) : fd_(fd), csv_(csv_quotes) {}

  // The next record; false at the end of the input, after a read error or
  // once an interrupt arrived.
  bool next(Record& record);

  // True when a record can be read without waiting for the writer of a pipe.
  bool ready();

  std::size_t consumed() const { return consumed_; }  // bytes, for a progress bar
  int error() const { return error_; }  // errno of a failed read, or 0

 private:
  bool fill();
  void skip_line();

  int fd_;
  bool csv_;
  std::string data_;  // bytes read and not yet consumed from `pos_` on
  std::size_t pos_ = 0;
  std::size_t lines_ = 0, consumed_ = 0;
  bool eof_ = false;
  int error_ = 0;
};

// --- Output ---------------------------------------------------------------

// Where a batch writes: standard output, or a file given by name that is
// replaced only when the run succeeds. Text is written in whole lines with
// write(2); a failed write is reported once and the output stays failed.
class Output {
 public:
  // Standard output until open() names a file; `tool` starts the message
  // of a failed write ("vaporcalc: cannot write standard output: ...").
  explicit Output(std::string tool) : tool_(std::move(tool)) {}
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Where the results go: standard output for "" or "-", else the file
  // `path`. Refuses (kUsage, message printed) an output that is the input
  // file `input_fd` (the same file, also when standard output appends to
  // it), and an output file that exists but is not a regular file. For a
  // file the results go to a new file beside it, created exclusively under
  // a random name with the permissions of the file it replaces; kOutput
  // when it cannot be created. kOk otherwise.
  int open(const std::string& path, int input_fd, const char* who);

  // Appends whole lines; written once enough have gathered.
  void write(std::string_view lines);
  // Writes what has gathered; false once writing has failed.
  bool flush();
  bool failed() const { return error_ != 0; }

  // Ends the run: writes the rest and, for a file, puts it in the place of
  // the file named (only when `keep`; otherwise the named file stays as it
  // was). Returns `rc`, or kOutput with the reason printed when the results
  // could not be written.
  int close(int rc, bool keep);

  // "standard output", or the file's name.
  const std::string& name() const { return name_; }
  bool is_file() const { return !path_.empty(); }

 private:
  void report();

  int fd_ = 1;
  std::string name_ = "standard output";
  std::string path_, temp_;  // a file: its name and the name of the file being written
  std::string buffer_;
  int error_ = 0;
  bool reported_ = false;
  std::string tool_;
};

// --- A batch from start to end ----------------------------------------------

// Runs `batch` (which reads the file descriptor it is given and writes to the
// Output) over the input `path` ("-": standard input) into standard output,
// or into the file `output` when that is not empty. Opens both as above
// (`who` starts the messages, `tool` those of a failed write), catches
// interrupts, and lets a batch that ran to its end (0, or 1 for failed
// lines) replace the output file. Returns the batch's exit code.
int run_batch(const char* tool, const char* who, const std::string& path, const std::string& output,
              const std::function<int(int in, Output& out)>& batch);

// The exit code of a batch once its loop has ended: kOutput after a failed
// write; after an interrupt its message (the last line written, 0 for none)
// and interrupted_exit(); kUsage with the message after a failed read;
// `status` (0, or 1 when a line failed) otherwise.
int batch_end(const char* who, Output& out, const LineReader& reader, std::size_t last_line, int status);

// Text for a JSON string: valid UTF-8 as it is, every byte that is not part
// of a valid UTF-8 sequence as the four characters \xHH.
std::string escape_invalid_utf8(std::string_view text);

// A cell quoted in a message: at most 60 bytes of it, and "..." when it is
// longer, so that a long cell is not written out twice.
std::string cell_excerpt(std::string_view cell);

}  // namespace host
