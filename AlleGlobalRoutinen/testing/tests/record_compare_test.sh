#!/bin/sh
# Usage: record_compare_test.sh RECORD_COMPARE VAPORCALC_HEADER
# record_compare must pass logs that agree (numbers within the tolerance) and
# fail logs that differ in a result, a text byte, a number beyond the
# tolerance, or a call that ran on one side only.
set -u
compare=$1; header=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
one=000000000000f03f          # 1.0
one_ulp=010000000000f03f      # 1.0 + 2^-52
two=0000000000000040          # 2.0
cp_in="$one$two$one"
check() {  # check NAME EXPECTED_EXIT LINUX_LINE WINDOWS_LINE
  printf '%s\n' "$3" > "$dir/linux.log"
  printf '%s\n' "$4" > "$dir/windows.log"
  "$compare" --header "$header" "$dir/linux.log" "$dir/windows.log" > "$dir/out" 2>&1
  got=$?
  if [ "$got" -ne "$2" ]; then
    echo "FAIL $1: exit $got, expected $2"; cat "$dir/out"; failed=1
  fi
}
failed=0
base="T.Case 1 B_CP1 0 24 $cp_in"
check identical 0 "$base $one$two$two" "$base $one$two$two"
check last_bit 0 "$base $one$two$two" "$base $one$two$(printf '%s' 0100000000000040)"
check beyond_tolerance 1 "$base $one$two$two" "$base $one$two$one"
check result 1 "$base $one$two$two" "T.Case 1 B_CP1 1 24 $cp_in $one$two$two"
check other_input 1 "$base $one$two$two" "T.Case 1 B_CP1 0 24 $one_ulp$two$one $one$two$two"
check one_side 1 "$base $one$two$two" "T.Other 1 B_CP1 0 24 $cp_in $one$two$two"
# ISEX_REC (200 bytes): one message byte differs.
blank=$(printf '%0162d' 0 | sed 's/0/20/g')
rest=$(printf '%076d' 0)
isex="T.Isex 1 B_ISEX1 0 200 $blank$rest"
check text 1 "$isex $blank$rest" "$isex 58${blank#20}$rest"
[ "$failed" -eq 0 ] && echo "record_compare passes agreeing logs and fails differing ones"
exit "$failed"
