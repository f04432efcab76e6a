#!/usr/bin/env bash
# The project as others consume it: installs the release build into a
# temporary prefix, checks the libraries' SONAMEs and the tools' relative run
# path (from a moved prefix), builds and runs the C consumer against the
# installed tree through find_package and through pkg-config; installs the
# Python package with pip into a plain virtual environment of each python3 on
# the machine (offline, with Debian's wheels of the build backend) and
# imports it from outside the source tree, from an installed tree
# (ALLE_LIBRARY_DIR) and from its wheel; makes the source archive, builds it
# on its own (pip first: the package builds the libraries itself; then the
# release preset with every test, prefix /usr) and makes the Debian packages
# from that build, checks them with lintian, installs them with dpkg, builds
# the consumer against them, runs the tools and removes them again; and the
# tar.gz of the installed tree. Everything lands in build/packages/.
source "$(dirname "$0")/lib.sh"
# The source archive's own build runs every test: the test packages too.
install_packages "${build_packages[@]}" "${test_packages[@]}" pkg-config dpkg-dev man-db file lintian \
  python3-venv python3-setuptools-whl python3-wheel-whl
# The build backend's wheels as Debian installs them: pip needs no index.
wheels=/usr/share/python-wheels

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
major=${version%%.*}

work=$(mktemp -d)
debs=(libvaporcalc$major libthreadkit$major libvaporcalc-dev libthreadkit-dev alleglobalroutinen-tools)
# The Debian packages go again whatever stops the script once they are in.
cleanup() {
  if dpkg-query -W "${debs[@]}" >/dev/null 2>&1; then
    dpkg_waiting --purge "${debs[@]}" >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "packages: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] && sudo="" || sudo="sudo"
# dpkg, waiting while another installation holds its lock (the machine may
# be shared by several builds).
dpkg_waiting() {
  local try
  for try in $(seq 60); do
    if $sudo dpkg "$@" 2>"$work/dpkg.err"; then return 0; fi
    grep -q "lock" "$work/dpkg.err" || { cat "$work/dpkg.err" >&2; return 1; }
    sleep 5
  done
  cat "$work/dpkg.err" >&2; return 1
}
# The package installed into VENV imports and computes from outside the
# source tree, with its own copy of the libraries.
check_venv() {
  (cd "$work" && env -u PYTHONPATH "$1/bin/python" - "$version" <<'PY'
import sys
import threadkit
import vaporcalc

version = sys.argv[1]
assert vaporcalc.__version__ == version and threadkit.__version__ == version, (vaporcalc.__version__, version)
for module in (vaporcalc, threadkit):
    assert module._lib._name.startswith(module.__path__[0]), module._lib._name
s = vaporcalc.state(p_gauge=9.0, x=1.0)
assert abs(s.t_sat - 179.88) < 0.005, s.t_sat
t = threadkit.thread(nominal=16)
assert t.pitch == 2.0, t.pitch
print(f"  Python {sys.version.split()[0]}: vaporcalc {vaporcalc.__version__}, threadkit {threadkit.__version__} "
      f"from {vaporcalc.__path__[0]}: T_SAT(10 bar) = {s.t_sat:.2f} degC, pitch of M16 = {t.pitch} mm")
PY
  )
}

echo "== cmake --install into a temporary prefix"
cmake --install build/release --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . -type f -o -type l | sort)
for lib in VAPORCALC THREADKIT; do
  soname=$(readelf -d "$work/prefix/lib/lib$lib.so" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
  [ "$soname" = "lib$lib.so.$major" ] || fail "lib$lib.so has the SONAME '$soname', expected lib$lib.so.$major"
  echo "lib$lib.so: SONAME $soname"
done
for tool in vaporcalc threadkit; do
  runpath=$(readelf -d "$work/prefix/bin/$tool" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
  [ "$runpath" = '$ORIGIN/../lib' ] || fail "$tool has the run path '$runpath', expected \$ORIGIN/../lib"
  echo "$tool: RUNPATH $runpath"
done
# A moved prefix still works: the tools find the libraries beside them.
mv "$work/prefix" "$work/moved"
for tool in vaporcalc threadkit; do
  [ "$("$work/moved/bin/$tool" --version)" = "$tool $version" ] || fail "$tool --version from a moved prefix"
done
"$work/moved/bin/vaporcalc" state --p-gauge 9 --x 1 >/dev/null || fail "vaporcalc from a moved prefix"
mv "$work/moved" "$work/prefix"
# (Whole outputs into grep: with pipefail an early exit of grep -q would fail the writer.)
man -l "$work/prefix/share/man/man1/vaporcalc.1.gz" 2>/dev/null > "$work/man.txt"
grep -q "^KAPPA" "$work/man.txt" || fail "man page of vaporcalc without the subcommand kappa"

echo "== C consumer through find_package"
cmake -S packaging/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/consumer" || fail "the find_package consumer did not get the published values"

echo "== C consumer through pkg-config"
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
[ "$(pkg-config --modversion vaporcalc threadkit | sort -u)" = "$version" ] || fail "pkg-config versions"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Werror -o "$work/consumer_pc" packaging/consumer/consumer.c \
  $(pkg-config --cflags --libs vaporcalc threadkit) -Wl,-rpath,"$(pkg-config --variable=libdir vaporcalc)"
"$work/consumer_pc" || fail "the pkg-config consumer did not get the published values"
unset PKG_CONFIG_PATH

echo "== Python package: pip install ./python in a plain virtual environment of each python3"
# Every python3 on the machine: Debian's and any on the search path or in
# pyenv, each once; those older than the package's requires-python are
# named and left out.
requires=$(sed -n 's/^requires-python = ">=\([0-9.]*\)"/\1/p' python/pyproject.toml)
pythons=()
for candidate in /usr/bin/python3 /usr/bin/python3.[0-9]* $(compgen -c python3 | sort -u) \
                 $(command -v pyenv >/dev/null && ls -d "$(pyenv root)"/versions/*/bin/python3 2>/dev/null); do
  exe=$("$candidate" -c 'import os, sys; print(os.path.realpath(sys.executable))' 2>/dev/null) || continue
  case " ${pythons[*]} " in *" $exe "*) continue ;; esac
  if "$exe" -c "import sys; sys.exit(sys.version_info < tuple(map(int, '$requires'.split('.'))))"; then
    pythons+=("$exe")
  else
    echo "  $exe: $("$exe" --version 2>&1), older than requires-python >=$requires: left out"
  fi
done
n=0
for python in "${pythons[@]}"; do
  venv=$work/venv$((n += 1))
  "$python" -m venv "$venv"
  "$venv/bin/pip" install -q --no-index --find-links "$wheels" ./python
  check_venv "$venv"
done

echo "== ALLE_LIBRARY_DIR: the libraries of the installed tree"
python3 -m venv "$work/venv-prefix"
ALLE_LIBRARY_DIR="$work/prefix/lib" "$work/venv-prefix/bin/pip" install -q --no-index --find-links "$wheels" ./python
check_venv "$work/venv-prefix"
mkdir "$work/empty"
if ALLE_LIBRARY_DIR="$work/empty" "$work/venv-prefix/bin/pip" install -q --no-index --find-links "$wheels" \
     --force-reinstall ./python >"$work/empty.log" 2>&1; then
  fail "pip install with ALLE_LIBRARY_DIR naming a folder without libraries succeeded"
fi
grep -q "ALLE_LIBRARY_DIR=$work/empty holds no built" "$work/empty.log" || fail "no message for an empty ALLE_LIBRARY_DIR"

echo "== pip wheel ./python: a platform wheel, installed from outside the tree"
rm -rf build/packages && mkdir -p build/packages
"$work/venv1/bin/pip" wheel -q --no-index --find-links "$wheels" ./python -w build/packages
wheel=$(ls build/packages/alleglobalroutinen-"$version"-*.whl)
case $wheel in *-py3-none-linux_$(uname -m).whl) echo "  $wheel" ;; *) fail "wheel not tagged for this platform: $wheel" ;; esac
unzip -l "$wheel" > "$work/wheel.txt"
grep -q " vaporcalc/libVAPORCALC.so.$major\$" "$work/wheel.txt" || fail "$wheel without libVAPORCALC.so.$major"
grep -q " threadkit/libTHREADKIT.so.$major\$" "$work/wheel.txt" || fail "$wheel without libTHREADKIT.so.$major"
# numpy is the optional extra "arrays": Debian's numpy seen from the venv.
/usr/bin/python3 -m venv --system-site-packages "$work/venv-wheel"
"$work/venv-wheel/bin/pip" install -q --no-index "$wheel"
rm -rf python/build python/*.egg-info
rm -rf "$work/prefix"  # the package carries its libraries
check_venv "$work/venv-wheel"
(cd "$work" && "$work/venv-wheel/bin/python" -c '
import vaporcalc
a = vaporcalc.states(p_gauge=[9.0, 1200.0], t=300.0)
assert list(a.ok) == [True, False] and a.v[0] == vaporcalc.state(p_gauge=9.0, t=300.0).v, a
print("  vaporcalc.states with numpy", end=": ")
print(list(a.ok))')
"$work/venv-wheel/bin/pip" show alleglobalroutinen > "$work/show.txt"
grep -q "^Requires: *$" "$work/show.txt" || fail "the wheel requires more than Python (numpy is an extra)"

echo "== the source archive"
cmake --build build/release --target package_source >/dev/null
archive=build/release/alleglobalroutinen-$version.tar.gz
mv "$archive" build/packages/
archive=build/packages/alleglobalroutinen-$version.tar.gz
ls "$archive"
# Every file of the checkout, nothing else.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  tar -tzf "$archive" | sed -n "s|^alleglobalroutinen-$version/||p" | grep -v '/$' | sort > "$work/archive.txt"
  git ls-files | sort > "$work/tracked.txt"
  diff "$work/tracked.txt" "$work/archive.txt" >"$work/archive.diff" ||
    { cat "$work/archive.diff"; fail "$archive differs from the tracked files (< missing, > extra)"; }
fi
tar -xzf "$archive" -C "$work"
src=$work/alleglobalroutinen-$version
echo "== the archive on its own: pip install ./python builds the libraries"
python3 -m venv "$work/venv-src"
(cd "$src" && "$work/venv-src/bin/pip" install -v --no-index --find-links "$wheels" ./python) >"$work/pip-src.log" 2>&1 ||
  { tail -40 "$work/pip-src.log"; fail "pip install from the archive"; }
grep -m1 "building the libraries in" "$work/pip-src.log"
[ -f "$src/build/python/AlleGlobalRoutinen/VAPORCALC/libVAPORCALC.so.$major" ] ||
  fail "pip install from the archive did not build the libraries"
check_venv "$work/venv-src"
echo "== the archive on its own: release preset, every test (prefix /usr for the Debian packages)"
(cd "$src" && cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr && cmake --build --preset release -j "$jobs" &&
  ctest --preset release -j "$jobs") >"$work/src-build.log" 2>&1 || { tail -60 "$work/src-build.log"; fail "the archive's build"; }
grep -E "tests passed|tests failed|Total Test time" "$work/src-build.log"

echo "== Debian packages from the archive's build"
(cd "$src/build/release" && cpack -G DEB >/dev/null)
mv "$src"/build/release/*.deb build/packages/
for deb in "${debs[@]}"; do
  file=build/packages/${deb}_${version}_$(dpkg --print-architecture).deb
  [ -f "$file" ] || fail "no $file"
  echo "  $(dpkg-deb -f "$file" Package Version Depends | tr '\n' ' ')"
done
# The tools' dependencies on the libraries from the runtime packages' shlibs.
tools_depends=$(dpkg-deb -f "build/packages/alleglobalroutinen-tools_${version}_$(dpkg --print-architecture).deb" Depends)
for lib in libvaporcalc$major libthreadkit$major; do
  case ", $tools_depends," in *", $lib (>= $version),"*) ;; *) fail "the tools do not depend on $lib (>= $version)" ;; esac
done
lintian --tag-display-limit 0 build/packages/*.deb 2>/dev/null | sort -u > "$work/lintian.txt" || true
cat "$work/lintian.txt"
! grep -q "^E:" "$work/lintian.txt" || fail "lintian reports errors"
dpkg-deb -c "build/packages/libvaporcalc${major}_${version}_$(dpkg --print-architecture).deb" > "$work/deb.txt"
grep -q "usr/lib/$(gcc -print-multiarch)/libVAPORCALC.so.$major " "$work/deb.txt" ||
  fail "libVAPORCALC.so.$major not in the multiarch directory"

echo "== dpkg -i, the consumer against the installed packages, the tools, dpkg --purge"
dpkg_waiting -i build/packages/*.deb >/dev/null
cmake -S packaging/consumer -B "$work/consumer-deb" -G Ninja >/dev/null
cmake --build "$work/consumer-deb" >/dev/null
"$work/consumer-deb/consumer" || fail "the consumer against the Debian packages did not get the published values"
# A package of another project that holds the consumer gets its dependencies
# from the installed shlibs files.
mkdir -p "$work/other/debian"
printf 'Source: consumer\n\nPackage: consumer\nArchitecture: any\n' > "$work/other/debian/control"
other_depends=$(cd "$work/other" && dpkg-shlibdeps -O "$work/consumer-deb/consumer" 2>/dev/null)
for lib in libvaporcalc$major libthreadkit$major; do
  case "$other_depends," in *" $lib (>= $version),"*) ;; *) fail "dpkg-shlibdeps gives no $lib (>= $version): $other_depends" ;; esac
done
echo "  dpkg-shlibdeps for the consumer: ${other_depends#shlibs:Depends=}"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Werror -o "$work/consumer-deb-pc" packaging/consumer/consumer.c $(pkg-config --cflags --libs vaporcalc threadkit)
"$work/consumer-deb-pc" || fail "the pkg-config consumer against the Debian packages"
[ "$(/usr/bin/vaporcalc --version)" = "vaporcalc $version" ] || fail "vaporcalc --version from the package"
[ "$(/usr/bin/threadkit --version)" = "threadkit $version" ] || fail "threadkit --version from the package"
/usr/bin/vaporcalc state --p-gauge 9 --x 1 >/dev/null || fail "vaporcalc from the package"
/usr/bin/threadkit thread M16 >/dev/null || fail "threadkit from the package"
[ "$(man -w vaporcalc)" = /usr/share/man/man1/vaporcalc.1.gz ] || fail "man vaporcalc"
echo "  consumer, tools and man pages from the installed packages: ok"
dpkg_waiting --purge "${debs[@]}" >/dev/null
for deb in "${debs[@]}"; do
  ! dpkg-query -W "$deb" >/dev/null 2>&1 || fail "dpkg still knows $deb after the purge"
done
for path in /usr/include/vaporcalc.h /usr/bin/vaporcalc "/usr/lib/$(gcc -print-multiarch)/libVAPORCALC.so.$major"; do
  [ ! -e "$path" ] || fail "$path left after the purge"
done
echo "  removed cleanly"

echo "== tar.gz of the installed tree"
(cd build/release && cpack -G TGZ -B "$PWD/../packages" >/dev/null)
rm -rf build/packages/_CPack_Packages
tar -tzf build/packages/*-Linux-*.tar.gz > "$work/tgz.txt"
grep -q "/lib/libVAPORCALC.so.$major\$" "$work/tgz.txt" || fail "tar.gz without libVAPORCALC.so.$major"
ls build/packages
echo "packages: all checks passed"
