#!/bin/sh
# Usage: check_exports.sh LIBRARY NAME...
# Passes when the library's dynamic symbol table defines exactly NAME...
set -eu
lib=$1; shift
expected=$(printf '%s\n' "$@" | sort)
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort)
if [ "$expected" != "$actual" ]; then
  echo "exports of $lib differ"; echo "expected:"; echo "$expected"; echo "actual:"; echo "$actual"
  exit 1
fi
echo "exports of $lib: $(echo $actual)"
