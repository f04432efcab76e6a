#!/usr/bin/env bash
# Builds the libraries and runs every test.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
