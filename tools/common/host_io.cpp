/*
 * Carries a batch of lines from an input file or standard input to an output file or standard
 * output, and stops cleanly on SIGINT or SIGTERM. run_batch opens both ends, installs the
 * handlers, runs the caller's batch and closes. The handler only stores the signal number, which
 * LineReader checks before it begins a line or reads another block. Output to a named file goes to
 * a temporary file beside the target, and Output::close renames it over the target only if all
 * went well. Read and write errors are kept in the objects and turned into an exit code by
 * batch_end and close.
 */
#include "host_io.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host_cli.hpp"

namespace host {

// --- Interrupts -----------------------------------------------------------

namespace {

// 0 means no signal yet. Nothing here sets it back, so after an interrupt the reader stays
// stopped.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void note_interrupt(int signal) { g_signal = signal; }

}  // namespace

void catch_interrupts() {
  for (const int s : {SIGINT, SIGTERM}) {
    struct sigaction old{};
    sigaction(s, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // started to ignore it (nohup, a background job)
    struct sigaction sa{};
    sa.sa_handler = note_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a waiting read returns
    sigaction(s, &sa, nullptr);
  }
}

int interrupted() { return g_signal; }

const char* signal_name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

// A signal that arrives while the object lives stays pending and is delivered when the destructor
// restores the saved mask. Since the former mask is restored, nested objects work.
InterruptsBlocked::InterruptsBlocked() {
  sigset_t block;
  sigemptyset(&block);
  sigaddset(&block, SIGINT);
  sigaddset(&block, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &block, &saved_);
}

InterruptsBlocked::~InterruptsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

// --- Input ----------------------------------------------------------------

std::optional<int> open_input(const std::string& path, const char* who) {
  const bool standard = path == "-";
  const std::string name = standard ? std::string("standard input") : path;
  const int fd = standard ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fmt::print(stderr, "{}: cannot read {}: {}\n", who, name, std::strerror(errno));
    return std::nullopt;
  }
  // Opening a directory read-only succeeds and only the first read would fail, so it is refused
  // here.
  struct stat st{};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    fmt::print(stderr, "{}: cannot read {}: {}\n", who, name, std::strerror(EISDIR));
    if (!standard) ::close(fd);
    return std::nullopt;
  }
  return fd;
}

constexpr std::size_t kReadSize = std::size_t{1} << 16;

// Returns true if at least one unread byte stands at pos_. It reads a new block only when the old
// one is used up, and that invalidates pointers into data_. False means end of input, a read error
// or an interrupt; error() and interrupted() tell which.
bool LineReader::fill() {
  if (pos_ < data_.size()) return true;
  data_.clear();
  pos_ = 0;
  while (!eof_ && interrupted() == 0) {
    data_.resize(kReadSize);
    const ssize_t n = ::read(fd_, data_.data(), kReadSize);
    if (n > 0) {
      data_.resize(static_cast<std::size_t>(n));
      return true;
    }
    data_.clear();
    if (n == 0) {
      // An EINTR from read leaves eof_ unset, and the loop condition then decides: it stops if the
      // handler noted a signal and reads again otherwise.
      eof_ = true;
    } else if (errno != EINTR) {
      error_ = errno;
      eof_ = true;
    }
  }
  return false;
}

void LineReader::skip_line() {
  while (fill()) {
    const char* b = data_.data() + pos_;
    const std::size_t left = data_.size() - pos_;
    const void* nl = std::memchr(b, '\n', left);
    const std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) + 1 : left;
    pos_ += n;
    consumed_ += n;
    if (nl) return;
  }
}

// Collects one record across as many blocks as it takes, without its line end. In CSV mode a
// newline inside quotes belongs to the record. A faulty record is still returned with true and its
// status set; false means there is no further record.
bool LineReader::next(Record& r) {
  r.text.clear();
  r.status = Status::kOk;
  r.crlf = false;
  if (interrupted() != 0 || !fill()) return false;  // after an interrupt no line is begun
  // The number of the record's first line. Newlines inside a quoted cell are added to lines_ only
  // at the end, so the next record gets its true line number.
  r.line = ++lines_;
  bool quoted = false, ended = false, overflow = false;
  while (!ended) {
    if (!fill()) {
      if (interrupted() != 0) return false;  // the line in flight is dropped
      break;                                 // the last line has no line end
    }
    const char* b = data_.data() + pos_;
    const char* e = data_.data() + data_.size();
    const char* p = b;
    if (csv_) {
      for (; p < e; ++p) {
        // A doubled quote inside a cell flips the state twice and so leaves it unchanged. The
        // state outlives the block, because a cell may continue in the next one.
        if (*p == '"') quoted = !quoted;
        else if (*p == '\n' && !quoted) break;
      }
    } else {
      p = static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(e - b)));
      if (p == nullptr) p = e;
    }
    ended = p < e;
    std::size_t n = static_cast<std::size_t>(p - b);
    // A record of exactly kMaxLine bytes still passes. Beyond that, the text is filled to the
    // limit and searched for a newline: without one, a single line is too long and its remainder
    // is skipped.
    if (r.text.size() + n > kMaxLine) {
      n = kMaxLine - r.text.size();
      r.text.append(b, n);
      pos_ += n;
      consumed_ += n;
      if (r.text.find('\n') == std::string::npos) {
        // One line longer than the limit.
        r.text.clear();
        r.status = Status::kTooLong;
        skip_line();
        return true;
      }
      overflow = true;  // a quoted cell runs on over more than the limit
      break;
    }
    r.text.append(b, n);
    pos_ += n + (ended ? 1 : 0);
    consumed_ += n + (ended ? 1 : 0);
  }
  if (quoted || overflow) {
    // The record ends at its first line; the lines after it are read again.
    r.status = Status::kUnclosedQuote;
    const std::size_t nl = r.text.find('\n');
    if (nl != std::string::npos) {
      // The text after the first newline goes back in front of the unread data, and consumed_
      // shrinks by as much. With a,"b and c,d as the last two lines, this record becomes a,"b and
      // the next call starts at c,d. lines_ is not advanced for what is put back, since those
      // lines are counted when read again.
      const std::string rest = r.text.substr(nl + 1);
      consumed_ -= rest.size();
      data_ = rest + data_.substr(pos_);
      pos_ = 0;
      r.text.resize(nl);
    }
  } else {
    // A quoted cell that spans lines counts them.
    for (const char c : r.text) lines_ += c == '\n' ? 1 : 0;
  }
  if (!r.text.empty() && r.text.back() == '\r') {
    r.text.pop_back();
    r.crlf = true;
  }
  return true;
}

// True when a read would not wait; at the end of input or after an interrupt next() returns at
// once. A line that has arrived only in part can still make next() wait.
bool LineReader::ready() {
  if (pos_ < data_.size() || eof_ || interrupted() != 0) return true;
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

// --- Output ---------------------------------------------------------------

namespace {

// Device and inode identify the file itself, so a hard link or another spelling of the path is
// recognised too.
bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// 16 hexadecimal digits from the kernel's random source.
std::optional<std::string> random_suffix() {
  unsigned char bytes[8];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += static_cast<std::size_t>(n);
  }
  std::string s;
  for (const unsigned char b : bytes) s += fmt::format("{:02x}", b);
  return s;
}

}  // namespace

// temp_ is set only between a successful open() and close(), so an output abandoned in between
// loses its temporary file and the target stays untouched.
Output::~Output() {
  if (!temp_.empty()) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

int Output::open(const std::string& path, int input_fd, const char* who) {
  struct stat in{};
  const bool input_is_file = input_fd >= 0 && ::fstat(input_fd, &in) == 0 && S_ISREG(in.st_mode);
  // For standard output temp_ stays empty, which tells close() that there is nothing to rename.
  if (path.empty() || path == "-") {
    struct stat out{};
    if (input_is_file && ::fstat(STDOUT_FILENO, &out) == 0 && same_file(in, out)) {
      fmt::print(stderr, "{}: standard output is the input file: the results would be read back as input\n", who);
      return kUsage;
    }
    return kOk;
  }
  std::string target = path;
  struct stat st{};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    if (!S_ISREG(st.st_mode)) {
      fmt::print(stderr, "{}: --output {}: not a regular file\n", who, path);
      return kUsage;
    }
    if (input_is_file && same_file(in, st)) {
      fmt::print(stderr, "{}: --output {} is the input file\n", who, path);
      return kUsage;
    }
    // Through a symbolic link: the file it names is replaced, beside itself.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  } else if (errno != ENOENT) {
    fmt::print(stderr, "{}: cannot write {}: {}\n", who, path, std::strerror(errno));
    return kOutput;
  }
  // The mask can only be read by setting it, hence the second call. fchmod ignores the mask, so it
  // is applied by hand: with 022 a new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~mask);
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  int fd = -1;
  std::string temp;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    const std::optional<std::string> suffix = random_suffix();
    if (!suffix) break;
    // The same directory keeps the rename within one file system. For out/r.csv the name is
    // out/.r.csv. followed by 16 digits and .tmp. O_EXCL makes a taken name fail, and only then is
    // another suffix tried.
    temp = fmt::format("{}.{}.{}.tmp", dir, base, *suffix);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    fmt::print(stderr, "{}: cannot write {}: {}\n", who, path, std::strerror(errno));
    return kOutput;
  }
  // The owner is set before the mode, because changing the owner can clear the set-user-ID and
  // set-group-ID bits.
  if (exists) (void)!::fchown(fd, st.st_uid, st.st_gid);  // kept where we may
  ::fchmod(fd, mode);
  fd_ = fd;
  path_ = target;
  temp_ = temp;
  name_ = path;
  return kOk;
}

void Output::write(std::string_view lines) {
  if (error_ != 0) return;
  buffer_ += lines;
  if (buffer_.size() >= kReadSize) flush();
}

// Continues after a partial write and retries after EINTR, so an interrupt does not cut a result
// short. The first error is final: the rest of the buffer is dropped and later writes are ignored.
bool Output::flush() {
  std::size_t done = 0;
  while (error_ == 0 && done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error_ = errno;
      report();
    }
  }
  buffer_.clear();
  return error_ == 0;
}

void Output::report() {
  if (reported_) return;
  reported_ = true;
  fmt::print(stderr, "{}: cannot write {}: {}\n", tool_, name_, std::strerror(error_));
}

// The order matters: the data is flushed, synced and closed before the rename makes it visible. A
// failure at any step clears keep, so the temporary file is removed and the old target stays.
int Output::close(int rc, bool keep) {
  flush();
  if (temp_.empty()) return error_ == 0 ? rc : kOutput;
  keep = keep && error_ == 0;
  // EINVAL means that the file does not support syncing, which is not a write error.
  if (keep && ::fsync(fd_) != 0 && errno != EINVAL) {
    error_ = errno;
    report();
    keep = false;
  }
  if (::close(fd_) != 0 && keep) {
    error_ = errno;
    report();
    keep = false;
  }
  if (keep && ::rename(temp_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
    report();
    keep = false;
  }
  if (!keep) ::unlink(temp_.c_str());
  temp_.clear();
  fd_ = -1;
  return error_ == 0 ? rc : kOutput;
}

// --- A batch from start to end ----------------------------------------------

int run_batch(const char* tool, const char* who, const std::string& path, const std::string& output,
              const std::function<int(int in, Output& out)>& batch) {
  const std::optional<int> fd = open_input(path, who);
  if (!fd) return kUsage;
  Output out(tool);
  int rc = out.open(output, *fd, who);
  if (rc == kOk) {
    catch_interrupts();
    rc = batch(*fd, out);
    // Results are kept for kOk and kFailed alone. With any other code, such as that of an
    // interrupt, the target file is left as it was.
    rc = out.close(rc, rc == kOk || rc == kFailed);
  }
  if (*fd != STDIN_FILENO) ::close(*fd);
  return rc;
}

// An output error outranks an interrupt, which outranks a read error; the batch's own status
// counts only when none of these occurred.
int batch_end(const char* who, Output& out, const LineReader& reader, std::size_t last_line, int status) {
  if (out.failed()) return kOutput;
  if (const int signal = interrupted(); signal != 0) {
    // Buffered results go out first, so that the line number in the message holds for standard
    // output.
    out.flush();
    if (out.is_file())
      fmt::print(stderr, "{}: interrupted by {}: {} is left as it was\n", who, signal_name(signal), out.name());
    else if (last_line == 0)
      fmt::print(stderr, "{}: interrupted by {}: no result written\n", who, signal_name(signal));
    else
      fmt::print(stderr, "{}: interrupted by {}: the results up to line {} are written\n", who, signal_name(signal),
                 last_line);
    return interrupted_exit(signal);
  }
  if (reader.error() != 0) {
    fmt::print(stderr, "{}: cannot read the input: {}\n", who, std::strerror(reader.error()));
    return kUsage;
  }
  return status;
}

// --- Texts ----------------------------------------------------------------

namespace {

// Length of the valid UTF-8 sequence at `s[i]`, or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;       // no overlong forms
    else if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    else if (c == 0xF4) hi = 0x8F;  // up to U+10FFFF
  } else {
    return 0;
  }
  // Checked before the following bytes are read, so a sequence cut off at the end of the text
  // counts as invalid.
  if (i + n > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string escape_invalid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_length(text, i);
    if (n == 0) {
      // Only one byte is replaced, and decoding resumes at the next: a lone FC becomes the four
      // characters \xFC. Backslashes already in the text stay as they are.
      out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[i]));
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

std::string cell_excerpt(std::string_view cell) {
  constexpr std::size_t kShown = 60;
  if (cell.size() <= kShown) return std::string(cell);
  // If a two-byte character occupies bytes 59 and 60, the cut moves from 60 back to 59 and drops
  // it whole. Three steps suffice for the longest sequence and bound the loss in text that is not
  // UTF-8.
  std::size_t end = kShown;
  // Not inside a UTF-8 sequence.
  for (int k = 0; k < 3 && end > 0 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80; ++k) --end;
  return std::string(cell.substr(0, end)) + "...";
}

}  // namespace host
