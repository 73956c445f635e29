#!/bin/sh
# scripts/build-progress.sh with a stand-in for cmake: the progress shown every
# ten percent (not on a terminal), warnings and errors passed through, CMake's
# bookkeeping left out, and the build's own status at the end.
#   build_progress_test.sh SCRIPT
set -eu
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/cmake" <<'FAKE'
#!/bin/sh
for p in 1 5 12 30 31 64 100; do echo "[ $p%] Building CXX object x$p.o"; done
echo "Consolidate compiler generated dependencies of target x"
echo "x.cpp:3:1: warning: something to see"
exit "${FAKE_STATUS:-0}"
FAKE
chmod +x "$work/cmake"

out=$(PATH="$work:$PATH" "$script" build/x --parallel 2) || fail "a build that succeeded ended with status $?"
# The seconds are the clock's: a run that starts just before a second ends shows 1 s. Only their place is checked.
out=$(printf '%s\n' "$out" | sed -E 's/\([0-9]+ s\)/(N s)/; s/ in [0-9]+ s$/ in N s/')
expected="  building build/x: 1 % (N s)
  building build/x: 12 % (N s)
  building build/x: 30 % (N s)
  building build/x: 64 % (N s)
  building build/x: 100 % (N s)
x.cpp:3:1: warning: something to see
  built build/x in N s"
[ "$out" = "$expected" ] || fail "it showed:
$out"

status=0
out=$(FAKE_STATUS=2 PATH="$work:$PATH" "$script" build/x) || status=$?
[ "$status" -eq 2 ] || fail "a failed build ended with status $status"
case $out in *"the build of build/x failed after"*"(status 2)") ;; *) fail "a failed build said: $out" ;; esac
echo ok
