#!/usr/bin/env bash
# Cross-builds the Windows DLLs with mingw-w64, checks their export tables and
# version resources, runs the ABI test hosts under Wine, compares every record
# the Windows run produced with the Linux run of the same cases, and packs the
# zip for Windows callers (build/windows*/package/).
#
#   ./build.sh windows [32] [64]    default: both, 32-bit (x86) and 64-bit (x86-64)
source "$(dirname "$0")/lib.sh"

archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(32 64)
packages=("${build_packages[@]}" googletest)
for arch in "${archs[@]}"; do
  case $arch in
    32)
      # Wine's 32-bit part comes from the i386 architecture.
      if ! dpkg --print-foreign-architectures | grep -qx i386; then
        [ "$(id -u)" -eq 0 ] && sudo="" || sudo="sudo"
        $sudo dpkg --add-architecture i386
        $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
      fi
      packages+=(g++-mingw-w64-i686 wine wine32:i386) ;;
    64) packages+=(g++-mingw-w64-x86-64 wine wine64) ;;
    *) echo "usage: $0 [32] [64]" >&2; exit 2 ;;
  esac
done
install_packages "${packages[@]}"

export WINEDEBUG=-all
records=build/windows/records
rm -rf "$records" && mkdir -p "$records"

# The Linux side: the same host sources against the .so files.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target vaporcalc_abi_tests threadkit_abi_tests record_compare
for host in build/release/AlleGlobalRoutinen/*/tests/*_abi_tests; do
  ALLE_RECORD_LOG="$PWD/$records/linux.log" "$host" --gtest_brief=1
done

# The Windows side: DLLs and host cross-built, exports checked, host under
# Wine (32-bit: the prefix build/wine; 64-bit: build/wine64, see
# cmake/wine_run.sh), records compared.
for arch in "${archs[@]}"; do
  preset=windows; prefix=$PWD/build/wine
  [ "$arch" = 64 ] && preset=windows64 prefix=$PWD/build/wine64
  echo "== $arch-bit Windows DLLs"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # Make the prefix once before ctest starts its hosts in parallel: several
  # Wine processes creating a new prefix at the same time can fail.
  win64=(); [ "$arch" = 64 ] && win64=(--win64)
  WINEPREFIX=$prefix ALLE_WINE64_PREFIX=$prefix cmake/wine_run.sh "${win64[@]}" wineboot -i
  WINEPREFIX=$prefix wineserver -w
  WINEPREFIX=$prefix ALLE_RECORD_LOG="$PWD/$records/windows$arch.log" ctest --preset "$preset"
  WINEPREFIX=$prefix wineserver -w
  build/release/AlleGlobalRoutinen/testing/record_compare \
    --header AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h \
    --header AlleGlobalRoutinen/THREADKIT/include/threadkit.h \
    "$records/linux.log" "$records/windows$arch.log"
  (cd "build/$preset" && cpack -B package >/dev/null && ls package/*.zip)
done

# The two architectures against each other.
if [ -f "$records/windows32.log" ] && [ -f "$records/windows64.log" ] && [ ${#archs[@]} -eq 2 ]; then
  echo "== 32-bit against 64-bit"
  build/release/AlleGlobalRoutinen/testing/record_compare \
    --header AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h \
    --header AlleGlobalRoutinen/THREADKIT/include/threadkit.h \
    "$records/windows32.log" "$records/windows64.log"
fi
