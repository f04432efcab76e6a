// Concurrent call sequences: platform threads, the sequences and their
// comparison.
#include "concurrent_calls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "record_bytes.hpp"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>

#include <condition_variable>
#include <mutex>
#endif

namespace alle::testing {

// ------------------------------------------------------------ ThreadGroup

// The platform's own threads and a gate that holds them until released.
namespace {

#if defined(_WIN32)
using NativeThread = HANDLE;

// Checks that a library's entry points give the same results and records when many threads call
// them at once as when each call sequence runs alone. A seeded generator draws the calls from
// record files, so the same seed and files repeat a run. Worker threads start before the library
// is loaded and wait at a gate while the entry points are bound and each sequence is run once by
// itself for reference. The gate must open only after binding, as the threads read the function
// table without a lock.
class Gate {
 public:
  Gate() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}  // manual reset, closed
  ~Gate() { CloseHandle(event_); }
  // One signal is enough: a manual-reset event stays signalled, so it releases the threads already
  // waiting and those that arrive later.
  void open() { SetEvent(event_); }
  void pass() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

bool start_thread(NativeThread& t, void (*body)(void*), void* arg) {
  struct Thunk {
    static DWORD WINAPI run(LPVOID p) {
      const auto* call = static_cast<std::pair<void (*)(void*), void*>*>(p);
      call->first(call->second);
      delete call;
      return 0;
    }
  };
  // On the heap because start_thread may return before the new thread has read it. The thread owns
  // the pair from then on and deletes it after the body; if no thread was created, it is deleted
  // here.
  auto* call = new std::pair<void (*)(void*), void*>(body, arg);
  t = CreateThread(nullptr, 0, &Thunk::run, call, 0, nullptr);
  if (t == nullptr) delete call;
  return t != nullptr;
}

void join_thread(NativeThread t) {
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
}
#else
using NativeThread = pthread_t;

class Gate {
 public:
  void open() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is tested before waiting, so a thread that arrives after open() does not
    // block, and again after each wakeup, so a spurious one does not let it through.
    opened_.wait(lock, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

bool start_thread(NativeThread& t, void (*body)(void*), void* arg) {
  struct Thunk {
    static void* run(void* p) {
      const auto* call = static_cast<std::pair<void (*)(void*), void*>*>(p);
      call->first(call->second);
      delete call;
      return nullptr;
    }
  };
  auto* call = new std::pair<void (*)(void*), void*>(body, arg);
  const bool started = pthread_create(&t, nullptr, &Thunk::run, call) == 0;
  if (!started) delete call;
  return started;
}

void join_thread(NativeThread t) { pthread_join(t, nullptr); }
#endif

}  // namespace

struct ThreadGroup::Impl {
  std::function<void(std::size_t)> work;
  Gate gate;
  struct Start {
    Impl* group;
    std::size_t index;
  };
  std::vector<Start> starts;
  std::vector<NativeThread> threads;

  static void run(void* arg) {
    const Start& s = *static_cast<const Start*>(arg);
    s.group->gate.pass();
    s.group->work(s.index);
  }
  void join_all() {
    for (NativeThread t : threads) join_thread(t);
    // Cleared so that a second join, such as the destructor's after an explicit one, finds nothing
    // to wait for; joining a pthread twice is undefined.
    threads.clear();
  }
};

ThreadGroup::ThreadGroup(std::size_t n, std::function<void(std::size_t)> work)
    : impl_(std::make_unique<Impl>()) {
  impl_->work = std::move(work);
  // Full size before the first thread starts: each thread keeps a pointer to its element, and a
  // later reallocation would leave it dangling.
  impl_->starts.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    impl_->starts[i] = {impl_.get(), i};
    NativeThread t;
    if (!start_thread(t, &Impl::run, &impl_->starts[i])) {
      ADD_FAILURE() << "the platform did not start a thread";
      continue;
    }
    impl_->threads.push_back(t);
  }
}

ThreadGroup::~ThreadGroup() { join(); }
void ThreadGroup::release() { impl_->gate.open(); }
void ThreadGroup::join() {
  // Opens the gate even if release() was not called; otherwise the join would wait forever for
  // threads held at it.
  impl_->gate.open();
  impl_->join_all();
}

// ---------------------------------------------------------- the sequences

std::vector<std::vector<unsigned char>> corpus_records(const std::string& directory,
                                                       std::size_t record_size) {
  std::vector<std::filesystem::path> files;
  for (const auto& f : std::filesystem::directory_iterator(directory)) {
    if (f.is_regular_file()) files.push_back(f.path());
  }
  std::sort(files.begin(), files.end());  // the same order on every file system
  std::vector<std::vector<unsigned char>> records;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> r((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    // Brings each file to the record size: with a size of 16, a 10-byte file gets six zero bytes
    // and a 20-byte file loses its last four.
    r.resize(record_size, 0);
    records.push_back(std::move(r));
  }
  return records;
}

namespace {

using Bytes = std::vector<unsigned char>;

struct Call {
  std::size_t entry;
  Bytes record;
};
using Sequence = std::vector<Call>;

struct Outcome {
  std::vector<std::int32_t> results;
  std::vector<Bytes> records;
};

// splitmix64: a small, fully determined generator.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // The top 53 bits fit a double's significand exactly, so the largest value is 1 - 2^-53 and
  // rounding never reaches 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)

 private:
  std::uint64_t state_;
};

// Builds the calls of one thread. Once an entry point has been called, about one in three of its
// further calls repeats its previous input with the nudged fields shifted; the others take a
// random corpus record.
Sequence make_sequence(const std::vector<EntrySpec>& entries,
                       const std::vector<std::vector<Bytes>>& corpora, std::size_t length,
                       std::uint64_t seed) {
  Random random(seed);
  std::vector<const Bytes*> previous(entries.size(), nullptr);
  Sequence s;
  // previous points at records inside s, so s must not reallocate while it grows.
  s.reserve(length);
  for (std::size_t k = 0; k < length; ++k) {
    const std::size_t e = random.below(entries.size());
    Bytes record;
    if (previous[e] != nullptr && random.below(3) == 0) {
      record = *previous[e];
      for (const Nudge& n : entries[e].nudges) {
        double v;
        std::memcpy(&v, record.data() + n.offset, sizeof v);
        // Maps [0, 1) to [-delta, delta): with a delta of 2, a draw of 0.75 adds 1. The next nudge
        // starts from this record, so shifts can add up over several calls.
        v += (2.0 * random.unit() - 1.0) * n.delta;
        std::memcpy(record.data() + n.offset, &v, sizeof v);
      }
    } else {
      record = corpora[e][random.below(corpora[e].size())];
    }
    s.push_back({e, std::move(record)});
    previous[e] = &s.back().record;
  }
  return s;
}

Outcome run_sequence(const std::vector<EntryPoint::Raw>& bound, const Sequence& s) {
  Outcome o;
  o.results.reserve(s.size());
  o.records.reserve(s.size());
  for (const Call& c : s) {
    // The entry point works on this copy; the sequence itself must stay as it is, because it is
    // run twice, alone and together.
    Bytes r = c.record;
    o.results.push_back(bound[c.entry](r.data()));
    o.records.push_back(std::move(r));
  }
  return o;
}

std::size_t first_difference(const Bytes& a, const Bytes& b) {
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

void expect_concurrent_calls_as_alone(const char* library_path,
                                      const std::vector<EntrySpec>& entries,
                                      const ConcurrencyRun& run) {
  std::vector<std::vector<Bytes>> corpora;
  for (const EntrySpec& e : entries) {
    corpora.push_back(corpus_records(e.corpus, e.record_size));
    ASSERT_FALSE(corpora.back().empty()) << "no records in " << e.corpus;
  }
  std::vector<Sequence> sequences;
  for (std::size_t i = 0; i < run.threads; ++i) {
    // A seed per thread, such as 7, 8 and 9 for three threads from seed 7, gives each its own
    // sequence, which a rerun repeats.
    sequences.push_back(make_sequence(entries, corpora, run.calls_per_thread, run.seed + i));
  }

  std::vector<EntryPoint::Raw> bound(entries.size(), nullptr);
  std::vector<Outcome> together(run.threads);
  // Started (and waiting) before the library is loaded.
  ThreadGroup group(run.threads, [&](std::size_t i) { together[i] = run_sequence(bound, sequences[i]); });

  const LoadedLibrary library(library_path);
  ASSERT_TRUE(library.loaded()) << library_path;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    // Written while the group still waits; opening the gate then makes the table visible to its
    // threads.
    bound[e] = library.bind(entries[e].name.c_str()).function();
    ASSERT_NE(bound[e], nullptr) << entries[e].name;
  }

  std::vector<Outcome> alone(run.threads);
  for (std::size_t i = 0; i < run.threads; ++i) {
    // The destructor of single joins its thread at the end of each pass, so the reference
    // sequences run one after another, each on a thread started after the library was loaded.
    ThreadGroup single(1, [&](std::size_t) { alone[i] = run_sequence(bound, sequences[i]); });
    single.release();
  }
  group.release();
  group.join();

  std::vector<std::size_t> calls(entries.size(), 0);
  std::vector<std::size_t> differing(entries.size(), 0);
  std::ostringstream first;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < run.threads; ++i) {
    for (std::size_t k = 0; k < sequences[i].size(); ++k) {
      const std::size_t e = sequences[i][k].entry;
      ++calls[e];
      const bool same = together[i].results[k] == alone[i].results[k] &&
                        together[i].records[k] == alone[i].records[k];
      if (same) continue;
      ++differing[e];
      if (shown++ < 5) {
        first << "\n  thread " << i << ", call " << k + 1 << " (" << entries[e].name
              << "): result " << together[i].results[k] << " (alone " << alone[i].results[k]
              << "), first differing byte "
              << first_difference(together[i].records[k], alone[i].records[k]);
      }
    }
  }
  std::ostringstream counts;
  std::size_t total = 0;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    counts << "\n  " << entries[e].name << ": " << differing[e] << " of " << calls[e] << " calls";
    total += differing[e];
  }
  EXPECT_EQ(total, 0u) << run.threads
                       << " threads at once: calls whose result or record differs from the same "
                          "sequence run alone"
                       << counts.str() << "\n first of them:" << first.str();
}

}  // namespace alle::testing
