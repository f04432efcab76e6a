#!/usr/bin/env bash
# Builds the libraries and the vaporcalc host, then computes saturated steam
# at 9 bar gauge and superheated steam at 9 bar gauge and 300 degC with their
# relief-device coefficients. The build's progress is kept quiet; a failing
# configuration or build shows its full output.
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset release && cmake --build --preset release --target vaporcalc -j "$jobs"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "build failed" >&2
  exit 1
fi
./build/release/tools/vaporcalc/vaporcalc state --p-gauge 9 --x 1
echo
./build/release/tools/vaporcalc/vaporcalc state --p-gauge 9 --t 300
