#!/usr/bin/env bash
# One entry point for the set-up: each command installs what it needs
# (Debian packages), configures, builds and runs. Each command is a script
# in scripts/; ./build.sh without a command lists them all.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  cat >&2 <<'USAGE'
usage: ./build.sh COMMAND [ARGS]

  main             build and run a steam calculation (the main job)
  test             build and run every test
  bench [ARGS]     build and run the benchmark suite (ARGS go to each benchmark)
  sanitize         build and run every test under AddressSanitizer and UBSan
  tsan             build and run the concurrency test hosts under ThreadSanitizer
  fuzz [S [T...]]  run the libFuzzer targets for S seconds (default 60), all or T...
  fuzz_seeds       rewrite the fuzz seeds (fuzz/corpus/*/seed-*) from fuzz/seeds/
  if97_fit         refit the IF97 region-3 start volumes (rewrites
                   AlleGlobalRoutinen/VAPORCALC/src/if97/region3_start_volume_table.hpp)
  check_generated  regenerate the start-volume table and the fuzz seeds, fail
                   when they differ from the committed files
  windows          cross-build the 32- and 64-bit Windows DLLs, test them under Wine
  packages         install into a temporary prefix, build consumers against it,
                   pip-install the Python package with each python3, make and
                   build the source archive, make, lint, install and remove the
                   Debian packages, make the wheel and the tar.gz
USAGE
  # A script that the list above does not name yet.
  local listed="main test bench sanitize tsan fuzz fuzz_seeds if97_fit check_generated windows packages"
  for s in scripts/*.sh; do
    local name
    name=$(basename "$s" .sh)
    [ "$name" = lib ] && continue
    case " $listed " in *" $name "*) ;; *) printf '  %-16s %s\n' "$name" "$(sed -n '2s/^# //p' "$s")" >&2 ;; esac
  done
}

cmd=${1:-}
if [ -z "$cmd" ] || [ ! -x "scripts/$cmd.sh" ] || [ "$cmd" = lib ]; then
  usage
  exit 2
fi
shift
exec "scripts/$cmd.sh" "$@"
