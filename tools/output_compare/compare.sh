#!/usr/bin/env bash
# Compares every output of the libraries built from the working tree with
# those built from another revision (default: main) over the generated grid
# of output_grid: numbers must agree within the relative tolerance (default
# 1e-13), texts, integers and results exactly.
#
#   tools/output_compare/compare.sh [REVISION] [MAX_REL]
set -euo pipefail
cd "$(dirname "$0")/../.."
rev=${1:-main}
max_rel=${2:-1e-13}
work=build/output_compare
jobs=$(nproc 2>/dev/null || echo 2)

rm -rf "$work/base-src" && mkdir -p "$work/base-src"
git archive "$rev" | tar -x -C "$work/base-src"
cmake -S "$work/base-src" -B "$work/base-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DALLE_BUILD_TESTS=OFF >/dev/null
cmake --build "$work/base-build" -j "$jobs" --target VAPORCALC THREADKIT >/dev/null

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target VAPORCALC THREADKIT output_grid record_compare >/dev/null

grid=build/release/tools/output_compare/output_grid
"$grid" "$work/base-build/AlleGlobalRoutinen" "$work/base.log"
"$grid" build/release/AlleGlobalRoutinen "$work/tree.log"
build/release/AlleGlobalRoutinen/testing/record_compare --max-rel "$max_rel" \
  --header AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h \
  --header AlleGlobalRoutinen/THREADKIT/include/threadkit.h \
  "$work/base.log" "$work/tree.log"
