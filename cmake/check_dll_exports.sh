#!/bin/sh
# Usage: check_dll_exports.sh OBJDUMP DLL NAME...
# Passes when the DLL's export table names exactly NAME... (undecorated), the
# DLL imports nothing but system DLLs of a bare Windows, does not carry the
# thread runtime and runs no constructors of static objects at load.
set -eu
objdump=$1; dll=$2; shift 2
dump=$("$objdump" -p "$dll")
expected=$(printf '%s\n' "$@" | sort)
actual=$(printf '%s\n' "$dump" |
  sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
if [ "$expected" != "$actual" ]; then
  echo "exports of $dll differ"; echo "expected:"; echo "$expected"; echo "actual:"; echo "$actual"
  exit 1
fi
imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
for i in $imports; do
  case $(echo "$i" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll|msvcrt.dll) ;;
    *) echo "$dll imports $i, which a bare Windows does not have"; exit 1 ;;
  esac
done
# The thread runtime would bring TLS callbacks that run at load and on every
# thread start and exit.
if "$objdump" -t "$dll" | grep -q pthread; then
  echo "$dll carries the thread runtime (winpthread)"; exit 1
fi
# Nothing may run at load but DllMain: no constructors of static objects.
if "$objdump" -t "$dll" | grep -q 'GLOBAL__sub_I'; then
  echo "$dll runs constructors of static objects at load:"
  "$objdump" -t "$dll" | grep 'GLOBAL__sub_I'; exit 1
fi
echo "exports of $dll:"
printf '%s\n' "$dump" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p'
echo "imports of $dll: $(echo $imports)"
