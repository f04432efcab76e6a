#!/usr/bin/env bash
# Regenerates what is generated and committed, the start-volume table of IF97
# region 3 (./build.sh if97_fit, about two minutes) and the fuzz seeds
# (./build.sh fuzz_seeds), and fails when either differs from the committed
# files (changed, removed or new), naming them.
source "$(dirname "$0")/lib.sh"
generated=(AlleGlobalRoutinen/VAPORCALC/src/if97/region3_start_volume_table.hpp fuzz/corpus)
./build.sh if97_fit >/dev/null
./build.sh fuzz_seeds >/dev/null
changes=$(git status --porcelain --untracked-files=all -- "${generated[@]}")
if [ -n "$changes" ]; then
  echo "generated files differ from the committed ones:" >&2
  echo "$changes" >&2
  exit 1
fi
echo "start-volume table and fuzz seeds as committed"
