#!/usr/bin/env bash
# Runs tellurin-symmetry-cli on a few levels the way a user would: info,
# check, balance, mirror, render, a file too short to be a level, and read-only targets.
#   cli_end_to_end.sh SCRATCH-FOLDER PROGRAM [RUNNER...]
# RUNNER is put before the program (for a Windows build: Wine).
set -uo pipefail
scratch=$1
cli=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
runner=("$@")

rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Runs the program with relative names; its output lands in $out (line ends
# normalised) and its exit status in $status.
run() {
  out=$("${runner[@]}" "$cli" "$@" 2>&1 | tr -d '\r')
  status=${PIPESTATUS[0]}
}

expect() {  # expect STATUS TEXT what
  [[ $status -eq $1 ]] || fail "$3: exit status $status, expected $1; output: $out"
  [[ $out == *"$2"* ]] || fail "$3: output lacks \"$2\": $out"
}

# An empty level with one raised cell in the first row: not symmetrical about the horizontal axis.
head -c 192137 /dev/zero > level.dat
printf '\x10\x27' | dd of=level.dat bs=1 seek=20 conv=notrunc status=none
cp level.dat level.orig

run info level.dat
expect 0 "level: level.dat" "info"

run check level.dat --mode 1
expect 3 "not symmetrical" "check of the unmirrored level"

run mirror level.dat --mode 1 -o mirrored.dat
expect 0 "mirrored horizontal axis" "mirror"
cmp -s level.dat level.orig || fail "mirror -o changed its input"
[[ $(stat -c %s mirrored.dat 2>/dev/null) == 192137 ]] || fail "mirror wrote no whole level"

run check mirrored.dat --mode 1
expect 0 "symmetrical" "check of the mirrored level"

run balance mirrored.dat
expect 0 "balanced: no player owns an object" "balance of a level without objects"

run render mirrored.dat -o north.bmp
expect 0 "" "render to BMP"
[[ $(head -c 2 north.bmp 2>/dev/null) == BM ]] || fail "north.bmp is no bitmap"
[[ $(stat -c %s north.bmp 2>/dev/null) == $((54 + 384 * 384 * 3)) ]] || fail "north.bmp is not 384 x 384 x 24 bits"

run render mirrored.dat -o south.png --view south
expect 0 "" "render to PNG"
[[ $(head -c 4 south.png 2>/dev/null | od -An -tx1 | tr -d ' \n') == 89504e47 ]] || fail "south.png is no PNG"

# A name beyond ASCII ("Ébène 関.dat") reaches the file as it was typed.
cp level.orig $'\xc3\x89b\xc3\xa8ne \xe9\x96\xa2.dat'
run info $'\xc3\x89b\xc3\xa8ne \xe9\x96\xa2.dat'
expect 0 "objects in use" "info of a level with a non-ASCII name"

head -c 1000 /dev/zero > short.dat
run info short.dat
expect 1 "The file is 1,000 bytes long; a level file has 192,137 bytes." "a short file"

# Read-only targets are refused and left as they were, with nothing beside them.
cp level.orig locked.dat
cp north.bmp locked.bmp
chmod 444 locked.dat locked.bmp
run mirror locked.dat --mode 1 --in-place
[[ $status -ne 0 ]] || fail "mirror --in-place over a read-only level succeeded"
[[ $out == *"read-only"* ]] || fail "the read-only level was not reported as read-only: $out"
cmp -s locked.dat level.orig || fail "the read-only level changed"
run render level.dat -o locked.bmp
[[ $status -ne 0 ]] || fail "render over a read-only picture succeeded"
[[ $out == *"read-only"* ]] || fail "the read-only picture was not reported as read-only: $out"
cmp -s locked.bmp north.bmp || fail "the read-only picture changed"

expected="level.dat level.orig locked.bmp locked.dat mirrored.dat north.bmp short.dat south.png "$'\xc3\x89b\xc3\xa8ne \xe9\x96\xa2.dat'
listing=$(LC_ALL=C ls -A | tr '\n' ' ')
[[ $listing == "$expected " ]] || fail "the folder holds other files: $listing"

((failures == 0)) && echo "command line end to end: all passed"
exit $((failures > 0))
