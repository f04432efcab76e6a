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
# One pass over every test; the host suites (test_*: pytest over the tools
# and the binding) get the sanitizer runtime preloaded by their test
# properties (tools/tests/CMakeLists.txt).
ctest --preset sanitize -j "$jobs"
