#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own:
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The prefix is made on first use. Wine's offers to install Mono and Gecko are
# turned off; nothing here needs them.
#
# The program's own output is passed on unchanged, once it has ended. Wine's
# error channel is kept apart: each start is logged in
# PREFIX/../wine-starts.log (its start and end, status and command), and the
# error channel of a start that failed in PREFIX/../wine-errors/
# (TELLURIN_WINE_LOGS names another folder for these logs).
#
# A start that Wine itself failed is tried once more: one that ended with a
# non-zero status having written nothing at all. Every program of the tests
# says something before it fails (a test program prints its name at once, the
# command-line program an error line), so a run that ran and failed is never
# tried again. Each such retry is a line in PREFIX/../wine-start-failures.log.
set -u
prefix=$1
shift
export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml="
# The error channel only: it says why a start failed.
export WINEDEBUG=err+all,fixme-all,warn-all,trace-all
if [[ -x /usr/lib/wine/wine64 ]]; then
  # Debian's wine script, which would only look for a 32-bit Wine first.
  export WINELOADER=/usr/lib/wine/wine64
  wine=(/usr/lib/wine/wine64)
elif command -v wine >/dev/null 2>&1; then
  wine=(wine)
else
  wine=(wine64)
fi

# A line of Wine's own channel: with the thread it came from, or without one
# when Wine failed before the program had a thread ("err:virtual:
# virtual_alloc_first_teb wine: failed to map the shared user data", a start
# that Wine lost to a clash in the address space).
wine_line='^([0-9a-f]{4}:)?(err|fixme|warn|trace):'
wine_error='^([0-9a-f]{4}:)?err:'

logs=${TELLURIN_WINE_LOGS:-$(dirname "$prefix")}
mkdir -p "$logs/wine-errors"
out=$(mktemp "$logs/wine-errors/out.XXXXXX")
err=$(mktemp "$logs/wine-errors/err.XXXXXX")
# A run stopped from outside (a test's time limit) still shows what it wrote.
pass_on() {
  cat "$out"
  grep -vE "$wine_line" "$err" >&2
}
trap 'pass_on; rm -f "$out" "$err"; exit 143' TERM INT

run() {
  local start end
  start=$(date +%s.%N)
  "${wine[@]}" "$@" >"$out" 2>"$err"
  status=$?
  end=$(date +%s.%N)
  echo "$start $end $status $*" >>"$logs/wine-starts.log"
  if ((status != 0)) && grep -qE "$wine_error" "$err"; then
    grep -E "$wine_error" "$err" >"$logs/wine-errors/$(basename "$1").${start}.log"
  fi
}

run "$@"
wrote=$(grep -cvE "$wine_line" "$err" || true)
if ((status != 0)) && [[ ! -s "$out" ]] && ((wrote == 0)); then
  {
    echo "$(date '+%H:%M:%S') status $status, nothing written: $*"
    echo "  the starts that ended just before it:"
    tail -n 4 "$logs/wine-starts.log" | head -n 3 | sed 's/^/    /'
  } >>"$logs/wine-start-failures.log"
  run "$@"
fi
pass_on
rm -f "$out" "$err"
exit "$status"
