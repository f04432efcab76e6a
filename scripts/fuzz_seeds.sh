#!/usr/bin/env bash
# Rewrites the seed corpus of the fuzz targets (fuzz/corpus/<target>/seed-*)
# from fuzz/seeds/make_seeds.cpp: every seed-* file is removed first, so a
# seed the generator no longer writes goes too. regress-* and found-* files
# are kept.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
cmake --preset release >/dev/null
cmake --build --preset release --target make_seeds -j "$jobs"
find fuzz/corpus -type f -name 'seed-*' -delete
./build/release/fuzz/make_seeds fuzz/corpus
