#!/usr/bin/env bash
# Regenerates what is generated and committed, the start-volume table of IF97
# region 3 (./build.sh if97_fit, about two minutes) and the fuzz seeds
# (./build.sh fuzz_seeds), and fails when either differs from the files as
# they were (changed, removed or new), naming them. The files are restored
# either way.
source "$(dirname "$0")/lib.sh"
table=AlleGlobalRoutinen/VAPORCALC/src/if97/region3_start_volume_table.hpp
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
cp "$table" "$before/table.hpp"
cp -r fuzz/corpus "$before/corpus"
restore() {
  cp "$before/table.hpp" "$table"
  rm -rf fuzz/corpus && cp -r "$before/corpus" fuzz/corpus
}
./build.sh if97_fit >/dev/null 2>&1 || { restore; echo "if97_fit failed" >&2; exit 1; }
./build.sh fuzz_seeds >/dev/null || { restore; echo "fuzz_seeds failed" >&2; exit 1; }
status=0
if ! diff -u "$before/table.hpp" "$table" >&2; then
  echo "the refitted start-volume table differs from $table" >&2
  status=1
fi
if ! diff -r "$before/corpus" fuzz/corpus >&2; then
  echo "the regenerated fuzz seeds differ from fuzz/corpus" >&2
  status=1
fi
restore
[ $status -eq 0 ] && echo "start-volume table and fuzz seeds as committed"
exit $status
