#!/usr/bin/env bash
# Builds and runs the benchmark suite (Release build, not part of the tests).
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"
for b in build/bench/bench/*_bench; do "$b" "$@"; done
