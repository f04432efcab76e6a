// A test host's view of the libraries: a record is a buffer of bytes that the
// host fills by offset, and an entry point is a symbol bound by name from the
// loaded library. Nothing here uses the public headers, so a header and its
// library are checked independently of each other.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace alle::testing {

class Record {
 public:
  explicit Record(std::size_t size, unsigned char fill = 0) : bytes_(size, fill) {}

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
  std::vector<unsigned char> bytes_;
};

// A text padded with blanks to `width` characters.
inline std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

using EntryPoint = std::int32_t (*)(void*);

// A shared library loaded by path, with its entry points bound by name.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  EntryPoint bind(const char* name) const {
    return handle_ == nullptr ? nullptr : reinterpret_cast<EntryPoint>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

}  // namespace alle::testing
