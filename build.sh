#!/usr/bin/env bash
# One entry point for the set-up: each command installs what it needs
# (Debian packages), configures, builds and runs.
#
#   ./build.sh main    build and run a steam calculation (the main job)
#   ./build.sh test    build and run every test
#   ./build.sh bench   build and run the benchmark suite
#   ./build.sh packages install into a temporary prefix, build consumers against it,
#                      install the Python package into a venv, make the .deb and tar.gz
#   ./build.sh windows cross-build the 32- and 64-bit Windows DLLs, test them under Wine
#   ./build.sh if97_fit refit the IF97 region-3 start volumes (rewrites
#                      AlleGlobalRoutinen/VAPORCALC/src/if97/region3_start_volume_table.hpp)
#
# Each command is a script in scripts/.
set -euo pipefail
cd "$(dirname "$0")"
cmd=${1:-}
if [ -z "$cmd" ] || [ ! -x "scripts/$cmd.sh" ] || [ "$cmd" = lib ]; then
  echo "usage: $0 COMMAND   (commands: $(ls scripts | sed -n 's/\.sh$//p' | grep -v '^lib$' | tr '\n' ' '))" >&2
  exit 2
fi
shift
exec "scripts/$cmd.sh" "$@"
