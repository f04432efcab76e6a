#!/usr/bin/env bash
# Times the requests of bench/side_by_side.cpp against the libraries of
# another revision (default: main) and of the working tree in one run,
# interleaved, and prints before, after and their ratio per request with
# the machine's load before and after the run.
#
#   ./build.sh bench_compare [REVISION [ROUNDS [FILTER]]]
#
# Pin to a quiet core for stable figures: ALLE_BENCH_CPU=3 ./build.sh bench_compare
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
rev=${1:-main}
rounds=${2:-31}
filter=${3:-}
build_revision_libraries "$rev" build/bench_compare
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target VAPORCALC THREADKIT >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target side_by_side >/dev/null
pin=()
[ -n "${ALLE_BENCH_CPU:-}" ] && pin=(taskset -c "$ALLE_BENCH_CPU")
echo "before: $rev ($(git rev-parse --short "$rev")), after: working tree"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"${pin[@]}" build/bench/bench/side_by_side build/bench_compare/build/AlleGlobalRoutinen \
  build/release/AlleGlobalRoutinen "$rounds" "$filter"
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
