#!/usr/bin/env bash
# Builds both libraries and their concurrency test hosts under
# ThreadSanitizer and runs the hosts: many call sequences in threads at once,
# and any data race that ThreadSanitizer sees ends the test.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:report_signal_unsafe=1}
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
