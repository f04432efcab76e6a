#!/usr/bin/env bash
# Builds and runs the benchmark suite (preset bench: Release, with the
# evaluation counts; not part of the tests). Prints the median of each
# benchmark over the repetitions: time per call, evaluations per call, the
# evaluation-count bound and the ratio of time to bound. Then the
# throughput of every entry point at 1, 2, 4, ... threads up to the
# processors, as speed-up over one thread (bench/thread_scaling.cpp), and
# the Python binding's scalar state() beside ctypes calls of the same record.
#
#   ./build.sh bench [benchmark options]   e.g. --benchmark_filter=GEWDATEN
#
# Pin to a quiet core for stable figures: ALLE_BENCH_CPU=3 ./build.sh bench
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"
pin=()
[ -n "${ALLE_BENCH_CPU:-}" ] && pin=(taskset -c "$ALLE_BENCH_CPU")
for src in bench/*_bench.cpp; do
  b=build/bench/bench/$(basename "$src" .cpp)
  "${pin[@]}" "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.1 --benchmark_out_format=json \
    --benchmark_out="build/bench/$(basename "$b").json" "$@" |
    grep -v -E '_(mean|stddev|cv) '
done

# Throughput over the thread counts, on the release libraries (which count
# nothing): the speed-up of every entry point over one thread.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target VAPORCALC THREADKIT
build/bench/bench/thread_scaling build/release/AlleGlobalRoutinen/VAPORCALC/libVAPORCALC.so \
  build/release/AlleGlobalRoutinen/THREADKIT/libTHREADKIT.so

# The Python binding: a scalar vaporcalc.state() beside ctypes calls of
# the same record (python/bench/state_call_bench.py).
PYTHONPATH=python VAPORCALC_LIBRARY=build/release/AlleGlobalRoutinen/VAPORCALC/libVAPORCALC.so.1 \
  "${pin[@]}" python3 python/bench/state_call_bench.py
