#!/usr/bin/env bash
# Refits the start-volume formulas of IF97 region 3 and rewrites the constant
# table that VAPORCALC compiles (deterministic; takes a few minutes).
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
cmake --preset release >/dev/null
cmake --build --preset release --target if97_start_volume_fit -j "$jobs"
./build/release/tools/if97_start_volume_fit/if97_start_volume_fit \
  AlleGlobalRoutinen/VAPORCALC/src/if97/region3_start_volume_table.hpp
