#!/usr/bin/env bash
# The project as others consume it: installs the release build into a
# temporary prefix, checks the libraries' SONAMEs and the tools' relative run
# path (from a moved prefix), builds and runs a C consumer against the
# installed tree through find_package and through pkg-config, installs the
# Python package into a fresh virtual environment and imports it from outside
# the source tree, and makes the Debian package and the tar.gz (build/packages/).
source "$(dirname "$0")/lib.sh"
install_packages "${build_packages[@]}" pkg-config dpkg-dev man-db python3-venv python3-setuptools python3-wheel

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
major=${version%%.*}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "packages: $*" >&2; exit 1; }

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
man -l "$work/prefix/share/man/man1/vaporcalc.1" 2>/dev/null > "$work/man.txt"
grep -q "^KAPPA" "$work/man.txt" || fail "man page of vaporcalc without the subcommand kappa"

echo "== C consumer through find_package"
cmake -S packaging/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/consumer"

echo "== C consumer through pkg-config"
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
[ "$(pkg-config --modversion vaporcalc threadkit | sort -u)" = "$version" ] || fail "pkg-config versions"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Werror -o "$work/consumer_pc" packaging/consumer/consumer.c \
  $(pkg-config --cflags --libs vaporcalc threadkit) -Wl,-rpath,"$(pkg-config --variable=libdir vaporcalc)" -lm
"$work/consumer_pc"
unset PKG_CONFIG_PATH

echo "== Python package in a fresh virtual environment, libraries from the installed tree"
# Debian's python3 and its setuptools: the package builds offline.
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
ALLE_LIBRARY_DIR="$work/prefix/lib" "$work/venv/bin/pip" install -q --no-index --no-build-isolation ./python
rm -rf python/build python/*.egg-info
# Outside the source tree and with the installed tree gone: the package
# carries its libraries.
rm -rf "$work/prefix"
(cd "$work" && env -u PYTHONPATH "$work/venv/bin/python" - "$version" <<'PY'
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
a = vaporcalc.states(p_gauge=[9.0, 1200.0], t=300.0)  # numpy: the venv sees the system's packages
assert list(a.ok) == [True, False] and a.v[0] == vaporcalc.state(p_gauge=9.0, t=300.0).v, a
print(f"vaporcalc {vaporcalc.__version__}, threadkit {threadkit.__version__} from {vaporcalc.__path__[0]}: "
      f"T_SAT(10 bar) = {s.t_sat:.2f} degC, pitch of M16 = {t.pitch} mm")
PY
)

echo "== Debian package and tar.gz"
rm -rf build/packages
(cd build/release && cpack -B "$PWD/../packages" >/dev/null)
ls build/packages/*.deb build/packages/*.tar.gz
deb=$(ls build/packages/*.deb)
dpkg-deb -f "$deb" Package Version Depends
dpkg-deb -x "$deb" "$work/deb"
[ "$("$work/deb/usr/bin/threadkit" --version)" = "threadkit $version" ] || fail "threadkit from the unpacked Debian package"
tar -tzf build/packages/*.tar.gz > "$work/tgz.txt"
grep -q "/lib/libVAPORCALC.so.$major\$" "$work/tgz.txt" || fail "tar.gz without libVAPORCALC.so.$major"
echo "packages: all checks passed"
