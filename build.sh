#!/usr/bin/env bash
# One entry point for the set-up: installs what the build needs (Debian
# packages), configures, builds and runs.
#
#   ./build.sh main    build and run a steam calculation (the main job)
#   ./build.sh test    build and run every test
#   ./build.sh bench   build and run the benchmark suite
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
  main)
    install_packages "${packages[@]}"
    cmake --preset release >/dev/null
    cmake --build --preset release --target steam_demo -j "$jobs"
    ./build/release/tools/steam_demo/steam_demo
    ;;
  test)
    install_packages "${packages[@]}"
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    ctest --preset release -j "$jobs"
    ;;
  bench)
    install_packages "${packages[@]}"
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "$jobs"
    for b in build/bench/bench/*_bench; do "$b"; done
    ;;
  *)
    echo "usage: $0 main|test|bench" >&2
    exit 2
    ;;
esac
