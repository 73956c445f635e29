#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice: in a normal build
# and in an AddressSanitizer + UndefinedBehaviorSanitizer build; then builds the
# core, the command-line program and the window program for Windows and runs
# their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
scripts/axe-core.sh

jobs=$(nproc)
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON

# Builds a build folder, then runs before_tests (when set) and the tests.
before_tests=""
build_and_test() {
  local dir=$1; shift
  local start=$SECONDS
  echo "== $dir"
  cmake -S . -B "$dir" -DTELLURIN_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs" -- --quiet
  if [[ -n "$before_tests" ]]; then $before_tests; fi
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600
  echo "== $dir: $((SECONDS - start)) s"
}

export QT_QPA_PLATFORM=offscreen
# Line tables only (-g1): file and line in every stack trace, a tenth less
# compile time than full debug information.
build_and_test build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

# The window's tests once more with the fonts of most Linux desktops (Noto,
# Liberation, Droid): unpacked into the build folder, not installed, so that
# the run above had this machine's own fonts.
if fonts_conf=$(scripts/other-fonts.sh build/other-fonts); then
  echo "== window tests with other fonts"
  FONTCONFIG_FILE=$fonts_conf ctest --test-dir build/test -L qt_window --output-on-failure --parallel "$jobs" --timeout 600
else
  echo "== window tests with other fonts skipped: their packages could not be fetched"
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DTELLURIN_SANITIZE=ON \
    -DTELLURIN_BUILD_BENCH=OFF

# Windows: MinGW-w64 build of everything that needs no Qt, tests under Wine in
# a fresh prefix inside the build folder (its first start is timed with the
# stage). One Wine server stays up for the whole stage, so that the many short
# test processes never race a server that is shutting down.
# The window program and its tests need a display: a virtual one (Xvfb) for
# the stage, stopped with the Wine server when the stage ends, however it ends.
windows_prefix=$PWD/build/windows/wine-prefix
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
WINEPREFIX=$windows_prefix "$wineserver" -k 2>/dev/null || true
rm -rf "$windows_prefix"
mkdir -p "$windows_prefix"
xvfb_pid=""
stop_windows_stage() {
  WINEPREFIX=$windows_prefix "$wineserver" -k 2>/dev/null || true
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_windows_stage EXIT
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
outer_display=${DISPLAY-}
export DISPLAY=:$(head -n1 "$display_file")
rm -f "$display_file"
wine_start=$SECONDS
WINEPREFIX=$windows_prefix "$wineserver" -p </dev/null >/dev/null 2>&1
cmake/wine-run.sh "$windows_prefix" wineboot --init
echo "== first Wine start: $((SECONDS - wine_start)) s"
# Wine's service processes, idle through the build, do not come back for the
# next program that opens a window: each window test would wait 20 s for its
# desktop. Wine is restarted (about a second) between the build and the tests.
restart_wine() {
  WINEPREFIX=$windows_prefix "$wineserver" -k 2>/dev/null || true
  WINEPREFIX=$windows_prefix "$wineserver" -w 2>/dev/null || true
  WINEPREFIX=$windows_prefix "$wineserver" -p </dev/null >/dev/null 2>&1
  cmake/wine-run.sh "$windows_prefix" wineboot >/dev/null 2>&1
}
before_tests=restart_wine
build_and_test build/windows -DCMAKE_BUILD_TYPE=Release -DTELLURIN_CORE_ONLY=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTELLURIN_WINEPREFIX="$windows_prefix"
before_tests=""
stop_windows_stage
trap - EXIT
if [[ -n "$outer_display" ]]; then export DISPLAY=$outer_display; else unset DISPLAY; fi

# A one-minute fuzzing run of the editing commands, where clang's libFuzzer is installed.
if command -v clang++ >/dev/null &&
  [[ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-$(uname -m).a" ]]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build_and_test build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTELLURIN_FUZZ=ON
else
  echo "== fuzzing skipped: clang's libFuzzer is not installed"
fi
