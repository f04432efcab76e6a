// The built shared libraries loaded by path in a benchmark program, their
// entry points bound by name; a failure ends the program with exit code 2.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

inline void* open_library(const char* program, const std::string& path) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    std::fprintf(stderr, "%s: %s\n", program, dlerror());
    std::exit(2);
  }
  return h;
}

template <class Fn>
Fn bind_entry(const char* program, void* lib, const char* name) {
  void* sym = dlsym(lib, name);
  if (sym == nullptr) {
    std::fprintf(stderr, "%s: no entry point %s\n", program, name);
    std::exit(2);
  }
  return reinterpret_cast<Fn>(sym);
}

}  // namespace bench
