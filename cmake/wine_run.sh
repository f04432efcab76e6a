#!/bin/sh
# Usage: wine_run.sh PROGRAM.exe [ARG...]
# Runs a Windows console program under Wine, quietly, in the Wine prefix
# given by WINEPREFIX (default: build/wine beside this script's checkout).
set -eu
: "${WINEPREFIX:=$(cd "$(dirname "$0")/.." && pwd)/build/wine}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installer when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"
