#!/usr/bin/env bash
# The Windows stage of ./test.sh: a MinGW-w64 build of everything that needs
# no Qt, its tests run under Wine in a fresh prefix inside the build folder,
# on a virtual display (Xvfb) of its own.
#   scripts/windows-stage.sh [--tests-only] [CMAKE-OPTION...]
# --tests-only runs the tests of the last build again, in a fresh prefix,
# without building.
set -euo pipefail
cd "$(dirname "$0")/.."

build_too=1
if [[ "${1:-}" == "--tests-only" ]]; then
  build_too=0
  shift
fi
jobs=$(nproc)
build=build/windows
windows_prefix=$PWD/$build/wine-prefix
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# One Wine server stays up for the whole stage, so that the many short test
# processes never race a server that is shutting down. It and the display are
# stopped when the stage ends, however it ends.
WINEPREFIX=$windows_prefix "$wineserver" -k 2>/dev/null || true
rm -rf "$windows_prefix"
mkdir -p "$windows_prefix"
xvfb_pid=""
stop_stage() {
  WINEPREFIX=$windows_prefix "$wineserver" -k 2>/dev/null || true
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_stage EXIT
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$display_file")
rm -f "$display_file"
start=$SECONDS
WINEPREFIX=$windows_prefix "$wineserver" -p </dev/null >/dev/null 2>&1
cmake/wine-run.sh "$windows_prefix" wineboot --init
echo "== first Wine start: $((SECONDS - start)) s"

if ((build_too)); then
  echo "== $build"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTELLURIN_CORE_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTELLURIN_WINEPREFIX="$windows_prefix" "$@" >/dev/null
  scripts/build-progress.sh "$build" --parallel "$jobs"
fi

# Wine's service processes, idle through the build, do not come back for the
# next program that opens a window: each window test would wait 20 s for its
# desktop. Wine is restarted (about a second) between the build and the tests.
WINEPREFIX=$windows_prefix "$wineserver" -k 2>/dev/null || true
WINEPREFIX=$windows_prefix "$wineserver" -w 2>/dev/null || true
WINEPREFIX=$windows_prefix "$wineserver" -p </dev/null >/dev/null 2>&1
cmake/wine-run.sh "$windows_prefix" wineboot >/dev/null 2>&1

# cmake/wine-run.sh logs each start, keeps Wine's error channel of a failed
# one, and tries a start that Wine itself failed once more.
start=$SECONDS
rm -rf "$build/wine-start-failures.log" "$build/wine-starts.log" "$build/wine-errors"
status=0
echo "== $build: testing under Wine"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600 || status=$?
retried=0
[[ -f "$build/wine-start-failures.log" ]] && retried=$(grep -c 'nothing written' "$build/wine-start-failures.log")
echo "== $build tests: $((SECONDS - start)) s; Wine start failures tried again: $retried"
if ((retried > 0)); then cat "$build/wine-start-failures.log"; fi
exit "$status"
