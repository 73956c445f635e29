#!/usr/bin/env bash
# The code's habits, checked: every C++ file laid out as .clang-format says,
# and the sources (all but the Windows-only ones, which need the MinGW
# headers) clean under the checks of .clang-tidy.
#   scripts/check-style.sh BUILD-FOLDER
# BUILD-FOLDER is a configured build with compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/check-style.sh BUILD-FOLDER}

mapfile -t all < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if ! clang-format --dry-run -Werror "${all[@]}" 2>/tmp/check-style-format.$$; then
  head -n 40 /tmp/check-style-format.$$
  rm -f /tmp/check-style-format.$$
  echo "Not laid out as .clang-format says: run clang-format -i on the files above." >&2
  exit 1
fi
rm -f /tmp/check-style-format.$$

mapfile -t sources < <(git ls-files 'src/*.cpp' | grep -v -e '/win32/' -e 'Windows\.cpp$')
# clang-tidy counts the warnings it hid in the system's headers, a line a file: those lines are left out.
status=0
output=$(printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet 2>&1) || status=$?
grep -vE '^[0-9]+ warnings? generated\.$' <<<"$output" || true
exit "$status"
