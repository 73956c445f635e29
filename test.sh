#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice: in a normal build
# and in an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh

jobs=$(nproc)
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON

build_and_test() {
  local dir=$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" -DTELLURIN_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs" -- --quiet
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600
}

export QT_QPA_PLATFORM=offscreen
build_and_test build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTELLURIN_SANITIZE=ON -DTELLURIN_BUILD_BENCH=OFF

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
