// Call sequences run in many threads at once, the way a host with a thread
// pool calls the libraries, compared record by record with the same
// sequences run one at a time, each alone in a fresh thread.
//
// The threads are the platform's own (CreateThread on Windows, POSIX threads
// elsewhere). The threads of the concurrent run are started before the
// library is loaded, so state of threads older than the library is covered
// as well as that of threads started later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace alle::testing {

// Threads that each run work(i), i = 0 ... n-1, once release() is called.
class ThreadGroup {
 public:
  ThreadGroup(std::size_t n, std::function<void(std::size_t)> work);
  ~ThreadGroup();  // releases and joins
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  void release();
  void join();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A double field of a record that a near repeat of the record moves by up to
// `delta` (so that a cache of the previous call is hit, or just missed).
struct Nudge {
  std::size_t offset;
  double delta;
};

// An entry point of the library under test with the records it is called
// with: those of the committed fuzz corpus of the entry point.
struct EntrySpec {
  std::string name;
  std::string corpus;  // directory of records (shorter files are padded with zero bytes)
  std::size_t record_size;
  std::vector<Nudge> nudges;
};

// The records of a corpus directory in file-name order, each padded with
// zero bytes (or cut) to `record_size`.
std::vector<std::vector<unsigned char>> corpus_records(const std::string& directory,
                                                       std::size_t record_size);

struct ConcurrencyRun {
  std::size_t threads = 16;
  std::size_t calls_per_thread = 400;
  std::uint64_t seed = 1;
};

// Builds one pseudo-random call sequence per thread from the corpora (a
// corpus record, or a nudged repeat of the entry point's previous record),
// runs every sequence alone in a fresh thread and all of them at once, and
// reports every call whose result or record differs between the two runs as
// a test failure.
void expect_concurrent_calls_as_alone(const char* library_path,
                                      const std::vector<EntrySpec>& entries,
                                      const ConcurrencyRun& run);

}  // namespace alle::testing
