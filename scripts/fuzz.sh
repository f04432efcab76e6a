#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, all targets
# at once, starting from its committed corpus. Any crash, sanitizer report,
# broken record contract or slow call fails the run: the targets allow 5 s
# of processor time per call in this instrumented build (5 to 40 times
# slower than the release build), and libFuzzer's -timeout catches a call
# that never returns. The offending input is left in build/fuzz/findings/, the slowest
# record of each target in build/fuzz/slowest/.
#
#   ./build.sh fuzz [SECONDS [TARGET...]]    default: 60 s, every target
#
# New inputs go to build/fuzz/corpus/<target>/ (the committed corpus in
# fuzz/corpus/ is only read). An input that once failed belongs in
# fuzz/corpus/<target>/ as regress-<what>, an input worth keeping for its
# coverage as found-<what it holds> (never under the hash libFuzzer names it
# by); seed-* files are the generator's (./build.sh fuzz_seeds).
source "$(dirname "$0")/lib.sh"
install_packages cmake ninja-build clang
clang_major=$(clang++ -dumpversion | cut -d. -f1)
# libFuzzer and the sanitizer runtimes of that clang; llvm for the symbolizer.
install_packages "libclang-rt-$clang_major-dev" "llvm-$clang_major"
export PATH="/usr/lib/llvm-$clang_major/bin:$PATH"

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(vaporcalc b_isex1 b_cp1 gewdaten gewwahl gewkontrolle)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

declare -A record_size=([vaporcalc]=448 [b_isex1]=200 [b_cp1]=24 [gewdaten]=304 [gewwahl]=1936 [gewkontrolle]=44)
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
out=build/fuzz/runs
findings=build/fuzz/findings
export FUZZ_SLOWEST_DIR=build/fuzz/slowest
mkdir -p "$out" "$findings" "$FUZZ_SLOWEST_DIR"
rm -f "$FUZZ_SLOWEST_DIR"/*

# The steam targets run the isentropic exponent (tens of state calculations
# per call) and manage far fewer inputs per second than the others: they get
# the cores that the others leave, as libFuzzer -fork processes.
forks=$(( (jobs - 4) / 2 ))
declare -A extra=([vaporcalc]="" [b_isex1]="")
if [ "$forks" -ge 2 ]; then extra[vaporcalc]="-fork=$forks"; extra[b_isex1]="-fork=$forks"; fi

pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  # shellcheck disable=SC2086
  "build/fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len="${record_size[$t]}" -print_final_stats=1 -artifact_prefix="$findings/$t-" \
    ${extra[$t]:-} "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"$out/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  # One process prints its final statistics; -fork prints "#runs: cov: ...".
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log")
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$out/$t.log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$out/$t.log" | tail -1 || true)
  slowest=""
  [ -f "$FUZZ_SLOWEST_DIR/${t^^}.ms" ] && slowest="slowest call $(cat "$FUZZ_SLOWEST_DIR/${t^^}.ms") ms"
  printf '%-13s %-6s %s runs, %s, %s\n' "$t" "$status" "${runs:-?}" "${cov:-cov: ?}" "${slowest:-slowest call ?}"
  if [ "$status" = FAILED ]; then
    grep -E 'contract broken|ERROR|runtime error|SUMMARY|Test unit written' "$out/$t.log" | head -20 | sed 's/^/    /'
  fi
done
exit $failed
