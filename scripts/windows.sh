#!/usr/bin/env bash
# Cross-builds the Windows DLLs with mingw-w64, checks their export tables and
# version resources, runs the ABI test hosts under Wine, compares every record
# the Windows run produced with the Linux run of the same cases, packs the
# zip for Windows callers (build/windows*/package/) and builds its example
# against it as a Windows C programmer would (docs/windows.md: mingw-w64 gcc,
# find_package with the toolchain file, clang for the Microsoft ABI with
# lld-link), each program run under Wine.
#
#   ./build.sh windows [32] [64]    default: both, 32-bit (x86) and 64-bit (x86-64)
source "$(dirname "$0")/lib.sh"

archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(32 64)
# llvm-dlltool writes the Microsoft-format import libraries; clang and lld
# link the example for the Microsoft ABI.
packages=("${build_packages[@]}" googletest unzip llvm clang lld)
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
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The zip's example (example/consumer.c) built in its unpacked folder with the
# commands of docs/windows.md, each command checked to be there word for word,
# and each program run under Wine with the DLLs beside it: exit status 0 when
# it got the published values back.
zip_consumers() {
  local arch=$1 zip=$2 prefix=$3 triple=i686-w64-mingw32 target=i686-pc-windows-msvc toolchain=i686 win64=()
  [ "$arch" = 64 ] && triple=x86_64-w64-mingw32 target=x86_64-pc-windows-msvc toolchain=x86_64 win64=(--win64)
  local commands=(
    "cp bin/*.dll ."
    "$triple-gcc -Iinclude example/consumer.c -Llib -lVAPORCALC -lTHREADKIT -o consumer_gcc.exe"
    "clang --target=$target -ffreestanding -Iinclude -c example/consumer.c -o consumer.obj"
    "lld-link /entry:main /subsystem:console /nodefaultlib consumer.obj lib/VAPORCALC.lib lib/THREADKIT.lib /out:consumer_msvc.exe"
    "cmake -S example -B build -DCMAKE_TOOLCHAIN_FILE=\$ALLE/cmake/mingw-w64-$toolchain.cmake -DCMAKE_PREFIX_PATH=\$PWD"
    "cmake --build build && cp bin/*.dll build/"
  )
  local work command program status
  work=$(mktemp -d)
  unzip -q "$zip" -d "$work"
  echo "== the example of the win$arch zip, linked against its import libraries"
  for command in "${commands[@]}"; do
    grep -qxF "$command" docs/windows.md || { echo "docs/windows.md does not show: $command" >&2; exit 1; }
    (ALLE=$PWD; cd "$work/alleglobalroutinen-$version-win$arch" && eval "$command") >/dev/null
  done
  for program in consumer_gcc.exe consumer_msvc.exe build/consumer.exe; do
    status=0
    WINEPREFIX=$prefix ALLE_WINE64_PREFIX=$prefix \
      cmake/wine_run.sh "${win64[@]}" "$work/alleglobalroutinen-$version-win$arch/$program" || status=$?
    echo "$program (win$arch): exit status $status"
    [ "$status" = 0 ] || { echo "the win$arch example $program did not get the published values" >&2; exit 1; }
  done
  rm -rf "$work"
}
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
  zip_consumers "$arch" "build/$preset/package/alleglobalroutinen-$version-win$arch.zip" "$prefix"
done

# The two architectures against each other.
if [ -f "$records/windows32.log" ] && [ -f "$records/windows64.log" ] && [ ${#archs[@]} -eq 2 ]; then
  echo "== 32-bit against 64-bit"
  build/release/AlleGlobalRoutinen/testing/record_compare \
    --header AlleGlobalRoutinen/VAPORCALC/include/vaporcalc.h \
    --header AlleGlobalRoutinen/THREADKIT/include/threadkit.h \
    "$records/windows32.log" "$records/windows64.log"
fi
