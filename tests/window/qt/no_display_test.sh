#!/usr/bin/env bash
# The window program without a display: --help and --version print and end
# with status 0; a start that would open the window says in one line why it
# cannot and ends with status 1.
#   no_display_test.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

out=$(run --help) || fail "--help ended with status $?"
[[ $out == "usage: tellurin-symmetry-tool [LEVEL-FILE | --sample]"* ]] || fail "--help printed: $out"
[[ $out == *"--version"* ]] || fail "--help does not name --version"
out=$(run --version) || fail "--version ended with status $?"
[[ $out =~ ^tellurin-symmetry-tool\ [0-9]+\.[0-9]+ ]] || fail "--version printed: $out"

status=0
err=$(run 2>&1 >/dev/null) || status=$?
[[ $status -eq 1 ]] || fail "a start without a display ended with status $status"
[[ $(printf '%s\n' "$err" | wc -l) -eq 1 ]] || fail "it said more than one line: $err"
[[ $err == "tellurin-symmetry-tool: no display to open the window on"* ]] || fail "it said: $err"
echo "ok"
