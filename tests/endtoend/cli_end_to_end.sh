#!/usr/bin/env bash
# Runs tellurin-symmetry-cli on a few levels the way a user would: info,
# check, balance, mirror, render, heights export and import, a file too short to be a level, and read-only
# targets.
#   cli_end_to_end.sh SCRATCH-FOLDER PROGRAM [RUNNER...]
# RUNNER is put before the program (for a Windows build: Wine).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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
# And into a folder named so, with the level's own name kept.
folder=$'\xc3\x84rger'
name=$'\xc3\x89b\xc3\xa8ne \xe9\x96\xa2'
mkdir "$folder"
run render "$name.dat" -o "$folder"
expect 0 "" "render into a folder with a non-ASCII name"
[[ -s $folder/$name.png ]] || fail "render into $folder wrote no $name.png: $(ls -A "$folder")"
rm -f "$folder/$name.png"
run heights export "$name.dat" -o "$folder" --format r16
expect 0 "" "heights export into a folder with a non-ASCII name"
[[ -s $folder/$name.r16 ]] || fail "heights export into $folder wrote no $name.r16: $(ls -A "$folder")"
run heights import "$name.dat" "$folder/$name.r16" -o "$folder/$name.r16"
expect 1 "it is the picture to import" "heights import onto its own picture, named beyond ASCII"
rm -rf "$folder"

# The height map out as a 16-bit PNG and as raw heights, and back in.
run heights export mirrored.dat -o land.png
expect 0 "" "heights export to PNG"
run heights export mirrored.dat -o land.r16
expect 0 "" "heights export to raw"
[[ $(stat -c %s land.r16 2>/dev/null) == 32768 ]] || fail "land.r16 is not 32,768 bytes"
# Decoders other than the program's read the same samples, here of random land.
head -c 192137 /dev/urandom > random.dat
run heights export random.dat -o random.png
expect 0 "" "heights export of random land"
run heights export random.dat -o random.r16
head -c 32768 random.dat | cmp -s - random.r16 && fail "random.r16 holds the rows in the level's order, not top row first"
if command -v python3 >/dev/null; then
  for name in land random; do
    python3 "$here/read_png16.py" $name.png > $name.decoded && cmp -s $name.decoded $name.r16 ||
      fail "Python reads other samples from $name.png than $name.r16 holds"
    rm -f $name.decoded
  done
else
  echo "skipped: Python decoding of the height picture (no python3)"
fi
if command -v convert >/dev/null && command -v identify >/dev/null; then
  for name in land random; do
    seen=$(identify -format '%w x %h, %z-bit %[colorspace]' $name.png)
    [[ $seen == "128 x 128, 16-bit Gray" ]] || fail "ImageMagick sees $name.png as $seen"
    convert $name.png -depth 16 -endian LSB gray:$name.magick && cmp -s $name.magick $name.r16 ||
      fail "ImageMagick reads other samples from $name.png than $name.r16 holds"
    rm -f $name.magick
  done
else
  echo "skipped: ImageMagick decoding of the height picture (not installed)"
fi
cp level.orig flat.dat
run heights import flat.dat land.png --in-place
expect 0 "imported heights from land.png (16-bit grey PNG)" "heights import of the PNG"
cmp -s flat.dat mirrored.dat || fail "export and import of the PNG did not give the level back"
cp level.orig flat.dat
run heights import flat.dat land.r16 -o flat2.dat
expect 0 "imported heights from land.r16 (raw 16-bit heights)" "heights import of the raw file"
cmp -s flat2.dat mirrored.dat || fail "export and import of the raw file did not give the level back"
cmp -s flat.dat level.orig || fail "heights import -o changed its level"
run heights import flat.dat north.bmp --in-place
expect 1 "cannot import north.bmp: The file is not a PNG picture." "heights import of a bitmap"
cmp -s flat.dat level.orig || fail "a refused import changed the level"
rm -f flat.dat flat2.dat random.dat random.png random.r16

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
cp land.png locked.png
chmod 444 locked.png
run heights export level.dat -o locked.png
[[ $status -ne 0 ]] || fail "heights export over a read-only picture succeeded"
[[ $out == *"read-only"* ]] || fail "the read-only height picture was not reported as read-only: $out"
cmp -s locked.png land.png || fail "the read-only height picture changed"
run render level.dat -o locked.bmp
[[ $status -ne 0 ]] || fail "render over a read-only picture succeeded"
[[ $out == *"read-only"* ]] || fail "the read-only picture was not reported as read-only: $out"
cmp -s locked.bmp north.bmp || fail "the read-only picture changed"

# A level named twice is turned once, as a single turn of two quarters does.
cp level.orig twice.dat
run rotate twice.dat twice.dat --in-place --turns 2
expect 0 "twice.dat is named more than once; it was edited once" "a level named twice"
run rotate level.orig -o once.dat --turns 2
cmp -s twice.dat once.dat || fail "a level named twice was turned twice"
rm -f twice.dat once.dat

# An empty step is wrong usage and touches nothing.
run move level.dat --dir up --step '' --in-place
expect 2 "empty" "an empty step"
cmp -s level.dat level.orig || fail "an empty step changed the level"

# Results for CI, read by a real XML parser; names with XML's markup characters come through.
cp mirrored.dat "x & y's.dat"
run check --detect mirrored.dat level.dat "x & y's.dat" missing.dat --junit results.xml
expect 1 "level.dat: not symmetrical; closest: " "check --detect with --junit"
if command -v python3 >/dev/null; then
  seen=$(python3 "$here/read_junit.py" results.xml | tr -d '\r')
  [[ $seen == "tellurin-symmetry-cli check --detect: 4 tests, 1 failures, 1 errors"* ]] || fail "JUnit counts: $seen"
  [[ $seen == *$'\n'"x & y's.dat: passed"$'\n'* ]] || fail "JUnit lacks the level named with & and ': $seen"
  [[ $seen == *$'\n'"level.dat: failure: not symmetrical; closest: "* ]] || fail "JUnit lacks the failure: $seen"
  [[ $seen == *$'\n'"missing.dat: error: "* ]] || fail "JUnit lacks the error: $seen"
else
  echo "skipped: reading the JUnit results with Python (no python3)"
fi
rm -f results.xml "x & y's.dat"

# The report page: a folder made for it, a page and three pictures a level, and its JUnit results.
run report mirrored.dat level.dat short.dat -o report --junit results.xml
expect 1 "wrote report" "report"
for file in index.html report.css 0001-mirrored.html 0001-mirrored-north.png 0001-mirrored-south.png \
  0001-mirrored-small.png 0002-level.html 0002-level-north.png; do
  [[ -s report/$file ]] || fail "report wrote no $file"
done
grep -q 'href="0002-level.html"' report/index.html || fail "the index does not link the level's page"
if command -v python3 >/dev/null; then
  seen=$(python3 "$here/read_junit.py" results.xml | tr -d '\r')
  [[ $seen == "tellurin-symmetry-cli report: 3 tests, 1 failures, 1 errors"* ]] || fail "report's JUnit counts: $seen"
fi
rm -rf report results.xml

expected="land.png land.r16 level.dat level.orig locked.bmp locked.dat locked.png mirrored.dat north.bmp short.dat south.png "$'\xc3\x89b\xc3\xa8ne \xe9\x96\xa2.dat'
listing=$(LC_ALL=C ls -A | tr '\n' ' ')
[[ $listing == "$expected " ]] || fail "the folder holds other files: $listing"

((failures == 0)) && echo "command line end to end: all passed"
exit $((failures > 0))
