#!/usr/bin/env bash
# Builds both libraries and every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (any report ends the test that raised it) and
# runs the tests.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" -E '^test_'
# The host suites (test_*: pytest over the command-line tools and the ctypes
# binding) load the instrumented libraries into an uninstrumented Python,
# which needs the AddressSanitizer runtime preloaded; Python's own
# allocations at exit are not ours, so leak checking is off for them.
LD_PRELOAD="$(g++ -print-file-name=libasan.so)" ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
  ctest --preset sanitize -j "$jobs" -R '^test_'
