#!/bin/sh
# Usage: wine_run.sh [--win64] PROGRAM.exe [ARG...]
# Runs a Windows console program under Wine, quietly. 32-bit programs run in
# the Wine prefix given by WINEPREFIX (default: build/wine beside this
# script's checkout); with --win64 a 64-bit program runs under Wine's 64-bit
# loader in a 64-bit prefix of its own, ALLE_WINE64_PREFIX (default:
# build/wine64), since a prefix made for 32-bit programs cannot start them.
set -eu
build=$(cd "$(dirname "$0")/.." && pwd)/build
loader=wine
if [ "${1:-}" = --win64 ]; then
  shift
  WINEPREFIX=${ALLE_WINE64_PREFIX:-$build/wine64}
  WINEARCH=win64
  export WINEARCH
  loader=/usr/lib/wine/wine64
  WINELOADER=$loader
  export WINELOADER
fi
: "${WINEPREFIX:=$build/wine}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installer when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec "$loader" "$@"
