#!/usr/bin/env bash
# Builds the libraries and the vaporcalc host, then computes saturated steam
# at 9 bar gauge and superheated steam at 9 bar gauge and 300 degC with their
# relief-device coefficients.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
cmake --preset release >/dev/null
cmake --build --preset release --target vaporcalc -j "$jobs" >/dev/null
./build/release/tools/vaporcalc/vaporcalc state --p-gauge 9 --x 1
echo
./build/release/tools/vaporcalc/vaporcalc state --p-gauge 9 --t 300
