# Shared helpers of the build scripts (sourced, not run).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc 2>/dev/null || echo 2)

# Installs the Debian packages that are not installed yet.
install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Several builds on one machine may install at once: wait for the lock.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
}

build_packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev)
# The command-line hosts in tools/: argument parsing, formatting, JSON.
build_packages+=(libcli11-dev libfmt-dev nlohmann-json3-dev)
# The host tests: pytest runs the tools and the Python binding; rsvg-convert
# renders the charts; numpy for the binding's arrays, dask and distributed
# for the cluster test; groff renders the man pages; an independent IAPWS-95
# for the comparison that the engineering notes show.
test_packages=(python3-pytest librsvg2-bin python3-numpy python3-dask python3-distributed groff-base
               python3-iapws)

# Builds the two libraries of another revision (Release, no tests) in DIR:
# DIR/src holds its sources, DIR/build the build; the libraries are then in
# DIR/build/AlleGlobalRoutinen. The archive dates every file with the
# revision's commit time, so a build left by a later revision would look
# newer than these sources and be kept: the build is started afresh for a
# revision other than the one it was made from.
build_revision_libraries() {
  local rev=$1 dir=$2 commit
  commit=$(git rev-parse --verify "$rev^{commit}") || return 1
  if [ "$(cat "$dir/commit" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$dir/build" "$dir/commit"
  fi
  rm -rf "$dir/src" && mkdir -p "$dir/src"
  git archive "$commit" | tar -x -C "$dir/src"
  if ! { cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DALLE_BUILD_TESTS=OFF &&
         cmake --build "$dir/build" -j "$jobs" --target VAPORCALC THREADKIT; } >"$dir/build.log" 2>&1; then
    echo "cannot build the libraries of $rev (see $dir/build.log)" >&2
    return 1
  fi
  echo "$commit" >"$dir/commit"
}
