#!/usr/bin/env bash
# Cross-builds the 32-bit Windows DLLs with mingw-w64, checks their export
# tables, runs the ABI test host under Wine, and compares every record the
# Windows run produced with the Linux run of the same cases.
source "$(dirname "$0")/lib.sh"

# Wine's 32-bit part comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  [ "$(id -u)" -eq 0 ] && sudo="" || sudo="sudo"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
fi
install_packages "${build_packages[@]}" googletest g++-mingw-w64-i686 wine wine32:i386

export WINEPREFIX="$PWD/build/wine" WINEDEBUG=-all
records=build/windows/records
rm -rf "$records" && mkdir -p "$records"

# The Linux side: the same host sources against the .so files.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target vaporcalc_abi_tests threadkit_abi_tests record_compare
for host in build/release/AlleGlobalRoutinen/*/tests/*_abi_tests; do
  ALLE_RECORD_LOG="$PWD/$records/linux.log" "$host" --gtest_brief=1
done

# The Windows side: DLLs and host cross-built, exports checked, host under Wine.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
ALLE_RECORD_LOG="$PWD/$records/windows.log" ctest --preset windows
wineserver -w

build/release/AlleGlobalRoutinen/testing/record_compare \
  --header AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h \
  --header AlleGlobalRoutinen/THREADKIT/include/threadkit.h \
  "$records/linux.log" "$records/windows.log"
