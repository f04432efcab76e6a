// A test host's view of the libraries: a record is a buffer of bytes that the
// host fills by offset, and an entry point is a symbol bound by name from the
// loaded library. Nothing here uses the public headers, so a header and its
// library are checked independently of each other.
//
// The same host sources build for Linux (dlopen) and for 32-bit and 64-bit
// Windows (LoadLibrary; standard call convention on 32-bit). With ALLE_RECORD_LOG set to a file
// name, every call appends the record before and after the call to that file,
// so the records of two platforms can be compared byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(_WIN32)
#  define ALLE_HOST_CALL __stdcall
#else
#  define ALLE_HOST_CALL
#endif

namespace alle::testing {

namespace detail {
// The records alive in the host, by address of their first byte, so that a
// call through an entry point knows the size of the record it was given.
void enroll_record(const unsigned char* data, std::size_t size);
void withdraw_record(const unsigned char* data);
}  // namespace detail

class Record {
 public:
  explicit Record(std::size_t size, unsigned char fill = 0) : bytes_(size, fill) { enroll(); }
  Record(const Record& other) : bytes_(other.bytes_) { enroll(); }
  Record(Record&& other) noexcept : bytes_(std::move(other.bytes_)) {
    other.bytes_.clear();
    enroll();
  }
  Record& operator=(const Record& other) {
    if (this != &other) {
      withdraw();
      bytes_ = other.bytes_;
      enroll();
    }
    return *this;
  }
  Record& operator=(Record&& other) noexcept {
    if (this != &other) {
      withdraw();
      bytes_ = std::move(other.bytes_);
      other.bytes_.clear();
      enroll();
    }
    return *this;
  }
  ~Record() { withdraw(); }

  template <class T>
  void put(std::size_t offset, T value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
  }
  template <class T>
  T get(std::size_t offset) const {
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }
  void put_double(std::size_t offset, double v) { put(offset, v); }
  void put_float(std::size_t offset, float v) { put(offset, v); }
  void put_int(std::size_t offset, std::int32_t v) { put(offset, v); }
  double get_double(std::size_t offset) const { return get<double>(offset); }
  float get_float(std::size_t offset) const { return get<float>(offset); }
  std::int32_t get_int(std::size_t offset) const { return get<std::int32_t>(offset); }

  // Text of `width` bytes at offset, blank-padded.
  void put_text(std::size_t offset, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i) bytes_[offset + i] = i < text.size() ? text[i] : ' ';
  }
  std::string text(std::size_t offset, std::size_t width) const {
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset), width);
  }
  void fill(std::size_t offset, std::size_t width, unsigned char byte) {
    std::memset(bytes_.data() + offset, byte, width);
  }

  unsigned char* data() { return bytes_.data(); }
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  void enroll() {
    if (!bytes_.empty()) detail::enroll_record(bytes_.data(), bytes_.size());
  }
  void withdraw() {
    if (!bytes_.empty()) detail::withdraw_record(bytes_.data());
  }

  std::vector<unsigned char> bytes_;
};

// A text padded with blanks to `width` characters.
inline std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

// An entry point bound by name: called with the address of a record, it
// returns the entry point's int32 result. On Windows every call also checks
// that the entry point removed its argument from the stack (standard call)
// and runs with the stack aligned to only 4 bytes, as many hosts leave it.
class EntryPoint {
 public:
  using Raw = std::int32_t(ALLE_HOST_CALL*)(void*);

  EntryPoint() = default;
  EntryPoint(std::nullptr_t) {}  // NOLINT: an unbound entry point
  EntryPoint(Raw raw, std::string name) : raw_(raw), name_(std::move(name)) {}

  std::int32_t operator()(void* record) const;

  explicit operator bool() const { return raw_ != nullptr; }
  friend bool operator==(const EntryPoint& e, std::nullptr_t) { return e.raw_ == nullptr; }
  friend void PrintTo(const EntryPoint& e, std::ostream* os);
  const std::string& name() const { return name_; }
  // The bare function: a call through it is not logged or checked, so
  // threads may call it at once.
  Raw function() const { return raw_; }

 private:
  Raw raw_ = nullptr;
  std::string name_;
};

// A shared library loaded by path, with its entry points bound by name.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* path);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  EntryPoint bind(const char* name) const;

 private:
  void* handle_;
};

}  // namespace alle::testing
