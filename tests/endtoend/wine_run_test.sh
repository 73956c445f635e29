#!/bin/sh
# cmake/wine-run.sh tries a start once more only when it ended with a non-zero
# status having written nothing, never one that ran and failed; and it passes
# the program's output and status on unchanged.
#   wine_run_test.sh WINE-RUN PREFIX
wine_run=$1
prefix=$2
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export TELLURIN_WINE_LOGS="$logs"
fail() { echo "$1"; exit 1; }

"$wine_run" "$prefix" cmd /c exit 7
[ $? -eq 7 ] || fail "a silent failure's status was not passed on"
[ "$(grep -c 'nothing written' "$logs/wine-start-failures.log")" -eq 1 ] || fail "a silent failure was not tried once more, once"
[ "$(grep -c 'cmd /c exit 7' "$logs/wine-starts.log")" -eq 2 ] || fail "a silent failure did not start twice"

# Wine's own error line from before the program had a thread: a start Wine failed.
"$wine_run" "$prefix" cmd /c "echo err:virtual:virtual_alloc_first_teb wine: failed 1>&2& exit 5" 2>/dev/null
[ $? -eq 5 ] || fail "the status of a start Wine failed was not passed on"
[ "$(grep -c 'nothing written' "$logs/wine-start-failures.log")" -eq 2 ] || fail "a start Wine failed was not tried once more"

said=$("$wine_run" "$prefix" cmd /c "echo ran& exit 3")
[ $? -eq 3 ] || fail "a failure's status was not passed on"
[ "$said" = "$(printf 'ran\r')" ] || fail "the program's output was not passed on: $said"
[ "$(grep -c 'nothing written' "$logs/wine-start-failures.log")" -eq 2 ] || fail "a run that wrote something was tried again"
echo "a silent failure tried once more; a run that ran and failed left alone"
