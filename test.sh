#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice: in a normal build
# and in an AddressSanitizer + UndefinedBehaviorSanitizer build; then builds the
# core, the command-line program and the window program for Windows and runs
# their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"

# The style checks' tools too, which ./run.sh does not need.
packages_start=$SECONDS
echo "== packages"
scripts/deps.sh clang-format clang-tidy
scripts/axe-core.sh
echo "== packages: $((SECONDS - packages_start)) s"

jobs=$(nproc)
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON

# Builds a build folder and runs its tests.
build_and_test() {
  local dir=$1; shift
  local start=$SECONDS
  echo "== $dir"
  cmake -S . -B "$dir" -DTELLURIN_WERROR="$werror" "$@" >/dev/null
  scripts/build-progress.sh "$dir" --parallel "$jobs"
  echo "== $dir: testing"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600
  echo "== $dir: $((SECONDS - start)) s"
}

export QT_QPA_PLATFORM=offscreen
# Line tables only (-g1): file and line in every stack trace, a tenth less
# compile time than full debug information.
build_and_test build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

# The layout .clang-format gives and the checks of .clang-tidy.
style_start=$SECONDS
echo "== style"
scripts/check-style.sh build/test
echo "== style: $((SECONDS - style_start)) s"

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

# Windows: MinGW-w64 build of everything that needs no Qt, its tests under
# Wine on a virtual display of its own (scripts/windows-stage.sh).
windows_start=$SECONDS
scripts/windows-stage.sh -DTELLURIN_WERROR="$werror"
echo "== build/windows: $((SECONDS - windows_start)) s"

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
