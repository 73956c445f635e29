#!/usr/bin/env bash
# Builds with `cmake --build DIR [OPTIONS...]` and shows how far it has come:
# on a terminal one line that counts up, elsewhere (CI logs) a line every ten
# percent, each with the time so far. Warnings, errors and every other line of
# the build come through as they are. Ends with the build's own status.
# Usage: scripts/build-progress.sh DIR [cmake --build options...]
set -uo pipefail
dir=$1
shift
start=$SECONDS
tty=0
[[ -t 1 ]] && tty=1
last=-10
status=1
while IFS= read -r line; do
  if [[ $line =~ ^build-status\ ([0-9]+)$ ]]; then
    status=${BASH_REMATCH[1]}
    continue
  fi
  if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
    percent=${BASH_REMATCH[1]}
    if ((tty)); then
      printf '\r  building %s: %3d %% (%d s)' "$dir" "$percent" $((SECONDS - start))
    elif ((percent >= last + 10)); then
      echo "  building $dir: $percent % ($((SECONDS - start)) s)"
      last=$percent
    fi
    continue
  fi
  # CMake's own bookkeeping says nothing a reader needs.
  [[ $line == "Consolidate compiler generated dependencies of target "* ]] && continue
  [[ $line == "Scanning dependencies of target "* ]] && continue
  ((tty)) && printf '\r\033[K'
  printf '%s\n' "$line"
done < <(cmake --build "$dir" "$@" 2>&1; echo "build-status $?")
((tty)) && printf '\r\033[K'
if ((status == 0)); then
  echo "  built $dir in $((SECONDS - start)) s"
else
  echo "  the build of $dir failed after $((SECONDS - start)) s (status $status)"
fi
exit "$status"
