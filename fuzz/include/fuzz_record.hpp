// The frame of the fuzz targets: a record is the fuzz input's bytes in a
// heap block of exactly the record's size, the entry point is called on it,
// and the record contract is checked byte by byte afterwards. A broken
// contract aborts, so libFuzzer keeps the input as a crash.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace alle::fuzz {

template <std::size_t N>
using Bytes = std::array<unsigned char, N>;

// The record a fuzz input stands for: its first N bytes, zero-filled when
// the input is shorter.
template <std::size_t N>
Bytes<N> record_from_input(const std::uint8_t* data, std::size_t size) {
  Bytes<N> r{};
  std::memcpy(r.data(), data, std::min(size, N));
  return r;
}

// Prints which part of the contract broke and where, then aborts.
[[noreturn]] inline void contract_broken(std::string_view target, std::string_view what,
                                         std::ptrdiff_t offset = -1) {
  std::fprintf(stderr, "\n%.*s: record contract broken: %.*s", static_cast<int>(target.size()),
               target.data(), static_cast<int>(what.size()), what.data());
  if (offset >= 0) std::fprintf(stderr, " (byte %td)", offset);
  std::fprintf(stderr, "\n");
  std::abort();
}

// The record placed at the very end of a heap block, so that a write past
// its last byte lands in the allocator's red zone; the `lead` bytes before
// it hold a pattern that a write before its first byte would change.
template <std::size_t N>
class RecordBuffer {
 public:
  RecordBuffer(const Bytes<N>& bytes, std::size_t lead)
      : lead_(lead), block_(new unsigned char[lead + N]) {
    std::memset(block_.get(), kLeadByte, lead_);
    std::memcpy(record(), bytes.data(), N);
  }
  unsigned char* record() { return block_.get() + lead_; }
  Bytes<N> bytes() const {
    Bytes<N> b;
    std::memcpy(b.data(), block_.get() + lead_, N);
    return b;
  }
  bool lead_intact() const {
    return std::all_of(block_.get(), block_.get() + lead_,
                       [](unsigned char c) { return c == kLeadByte; });
  }

 private:
  static constexpr unsigned char kLeadByte = 0xA5;
  std::size_t lead_;
  std::unique_ptr<unsigned char[]> block_;
};

// A field of a record: offset and width in bytes.
struct FieldSpan {
  std::size_t offset;
  std::size_t width;
};

// Which bytes of a record a call may change.
template <std::size_t N>
class WriteMask {
 public:
  void allow(std::size_t offset, std::size_t width) {
    std::fill_n(may_change_.begin() + static_cast<std::ptrdiff_t>(offset), width, true);
  }
  void allow(std::initializer_list<FieldSpan> fields) {
    for (const FieldSpan& f : fields) allow(f.offset, f.width);
  }
  void allow(std::initializer_list<std::initializer_list<FieldSpan>> groups) {
    for (const auto& g : groups) allow(g);
  }
  bool allows(std::size_t offset) const { return may_change_[offset]; }

 private:
  std::array<bool, N> may_change_{};
};

// The first byte outside the mask that differs, or -1.
template <std::size_t N>
std::ptrdiff_t first_stray_write(const Bytes<N>& before, const Bytes<N>& after,
                                 const WriteMask<N>& mask) {
  for (std::size_t i = 0; i < N; ++i) {
    if (before[i] != after[i] && !mask.allows(i)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The first differing byte, or -1.
template <std::size_t N>
std::ptrdiff_t first_difference(const Bytes<N>& a, const Bytes<N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (a[i] != b[i]) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Typed reads from record bytes by offset.
template <class T, std::size_t N>
T field(const Bytes<N>& r, std::size_t offset) {
  T v;
  std::memcpy(&v, r.data() + offset, sizeof v);
  return v;
}

template <std::size_t N>
std::string_view text(const Bytes<N>& r, std::size_t offset, std::size_t width) {
  return std::string_view(reinterpret_cast<const char*>(r.data()) + offset, width);
}

template <std::size_t N>
bool same_bytes(const Bytes<N>& a, const Bytes<N>& b, std::size_t offset, std::size_t width) {
  return std::memcmp(a.data() + offset, b.data() + offset, width) == 0;
}

inline bool all_blank(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) { return c == ' '; });
}

// `t` is `expected` followed by blanks to its width.
inline bool is_padded(std::string_view t, std::string_view expected) {
  return t.size() >= expected.size() && t.substr(0, expected.size()) == expected &&
         all_blank(t.substr(expected.size()));
}

// No single call may take longer than this. The fuzz build (sanitizers and
// coverage counters) runs the libraries 5 to 40 times slower than the
// release build; the slowest calls found take about 1.5 s of processor time
// here and about 10 ms in the release build, so 5 s leaves room for a loaded
// machine and still catches a call that runs away. The time is the
// processor time of the calling thread, so that a loaded machine does not
// fail the run; libFuzzer's own -timeout is only the backstop for a call
// that never returns.
inline constexpr std::chrono::nanoseconds kCallLimit = std::chrono::seconds(5);

inline std::chrono::nanoseconds thread_cpu_time() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

// One exported entry point under test. Each call runs on a fresh
// RecordBuffer, is timed (a call over kCallLimit breaks the contract) and
// must leave the bytes before the record alone. The slowest call of the run
// is reported at exit with its time, and its record is written to
// $FUZZ_SLOWEST_DIR/<target> when that is set, so that it can be timed
// again in a release build.
template <class Rec>
class EntryPointUnderTest {
 public:
  static constexpr std::size_t N = sizeof(Rec);
  using EntryPoint = std::int32_t (*)(Rec*);

  EntryPointUnderTest(const char* target, EntryPoint entry) : target_(target), entry_(entry) {}

  const char* name() const { return target_; }

  std::int32_t call(const Bytes<N>& in, std::size_t lead, Bytes<N>& out) {
    RecordBuffer<N> buffer(in, lead);
    const auto start = thread_cpu_time();
    const std::int32_t result = entry_(reinterpret_cast<Rec*>(buffer.record()));
    const auto elapsed = thread_cpu_time() - start;
    if (elapsed > slowest_) {
      slowest_ = elapsed;
      slowest_record_ = in;
    }
    if (elapsed > kCallLimit) contract_broken(target_, "a call took longer than the limit");
    if (!buffer.lead_intact()) contract_broken(target_, "byte written before the record");
    out = buffer.bytes();
    return result;
  }

  // A second call with the same bytes, on a record at another address, must
  // give the same result and the same bytes as the first.
  void expect_same_again(const Bytes<N>& in, std::size_t lead, std::int32_t result,
                         const Bytes<N>& first, std::string_view what) {
    Bytes<N> again;
    if (call(in, lead, again) != result) contract_broken(target_, what);
    if (const auto at = first_difference(first, again); at >= 0) contract_broken(target_, what, at);
  }

  // The first call on the record `in`, judged by check(in, out, result),
  // then the same bytes again at `lead` bytes into their block. Returns the
  // bytes of the first call.
  template <class Check>
  Bytes<N> call_checked_twice(const Bytes<N>& in, std::size_t lead, Check&& check) {
    Bytes<N> first;
    const std::int32_t result = call(in, 0, first);
    check(in, first, result);
    expect_same_again(in, lead, result, first, "second call with the same bytes: other result or bytes");
    return first;
  }

  // Several processes of one target (libFuzzer's -fork) share the
  // directory: the record is replaced only by a slower one, and
  // <target>.ms holds the time of the record kept there.
  void report() const {
    const double ms = std::chrono::duration<double, std::milli>(slowest_).count();
    std::fprintf(stderr, "%s: slowest call %.3f ms\n", target_, ms);
    const char* dir = std::getenv("FUZZ_SLOWEST_DIR");
    if (dir == nullptr || slowest_ == std::chrono::nanoseconds{}) return;
    const std::string path = std::string(dir) + "/" + target_;
    double kept = 0.0;
    if (std::FILE* f = std::fopen((path + ".ms").c_str(), "r")) {
      if (std::fscanf(f, "%lf", &kept) != 1) kept = 0.0;
      std::fclose(f);
    }
    if (ms <= kept) return;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(slowest_record_.data(), 1, N, f);
      std::fclose(f);
    }
    if (std::FILE* f = std::fopen((path + ".ms").c_str(), "w")) {
      std::fprintf(f, "%.3f\n", ms);
      std::fclose(f);
    }
  }

 private:
  const char* target_;
  EntryPoint entry_;
  std::chrono::nanoseconds slowest_{};
  Bytes<N> slowest_record_{};
};

}  // namespace alle::fuzz
