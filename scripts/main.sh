#!/usr/bin/env bash
# Builds the libraries and runs a steam calculation.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}"
cmake --preset release >/dev/null
cmake --build --preset release --target steam_demo -j "$jobs" >/dev/null
./build/release/tools/steam_demo/steam_demo
