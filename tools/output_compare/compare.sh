#!/usr/bin/env bash
# Compares every output of the libraries built from the working tree with
# those built from another revision (default: main), in two passes:
#
#  1. the generated grid of output_grid, each build logging every record to
#     a file: numbers must agree within the relative tolerance (default
#     1e-13), texts, integers and results exactly (record_compare);
#  2. both builds loaded into one process, called in step over the grid and
#     STRESS calls more at random over every entry point (default 200000;
#     NaNs, infinities, signed zeros, denormals, range limits and their
#     neighbours), and then saturated and wet states at every 0.01 bar from
#     0.006 bar to the critical pressure (modes 1, 2 and 99, B_ISEX1) and
#     mode 1 at every 0.01 K from 1 degC to the critical temperature (289 000
#     calls, some 7 s, 40 s against a revision whose isentropic exponent runs
#     every pass on the saturation line): every record and result byte for
#     byte. The differing calls are described field by field.
#
#   tools/output_compare/compare.sh [REVISION [MAX_REL [STRESS]]]
#   tools/output_compare/compare.sh main 1e-13 4000000    # about 4 minutes
source "$(dirname "$0")/../../scripts/lib.sh"
rev=${1:-main}
max_rel=${2:-1e-13}
stress=${3:-200000}
work=build/output_compare

build_revision_libraries "$rev" "$work/base"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target VAPORCALC THREADKIT output_grid record_compare >/dev/null

grid=build/release/tools/output_compare/output_grid
compare=(build/release/AlleGlobalRoutinen/testing/record_compare
         --header AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h
         --header AlleGlobalRoutinen/THREADKIT/include/threadkit.h)
base_libs=$work/base/build/AlleGlobalRoutinen
"$grid" "$base_libs" "$work/base.log"
"$grid" build/release/AlleGlobalRoutinen "$work/tree.log"
"${compare[@]}" --max-rel "$max_rel" "$work/base.log" "$work/tree.log"

echo "byte for byte, grid, $stress calls at random and the saturation line:"
if ! "$grid" --pair "$base_libs" build/release/AlleGlobalRoutinen \
    "$work/base.diff.log" "$work/tree.diff.log" "$stress"; then
  "${compare[@]}" --max-rel 0 "$work/base.diff.log" "$work/tree.diff.log" | tail -25 || true
  exit 1
fi
