#!/usr/bin/env bash
# Cross-builds the Windows programs in Release with MinGW-w64 and packs them as
# build/package/tellurin-symmetry-tool-<version>-windows-x64.zip: both .exe
# files, the help text, a read-me for Windows users, and the licence texts.
# Unpacked anywhere, tellurin-symmetry-tool.exe runs; nothing is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(TellurinSymmetryTool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=tellurin-symmetry-tool-$version-windows-x64
build=build/package-windows
out=build/package

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTELLURIN_CORE_ONLY=ON -DTELLURIN_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tellurin-symmetry-tool tellurin-symmetry-cli -- --quiet >/dev/null

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
for program in "$build/bin/tellurin-symmetry-tool.exe" "$build/src/cli/tellurin-symmetry-cli.exe"; do
  x86_64-w64-mingw32-strip -o "$stage/$name/$(basename "$program")" "$program"
done
# Text files with Windows line ends, so that every text viewer shows their lines.
to_crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
to_crlf resources/Readme-Help.txt "$stage/$name/Readme-Help.txt"
to_crlf resources/windows/Read-me-first.txt "$stage/$name/Read-me-first.txt"
for text in LICENSE THIRD-PARTY.txt; do
  if [[ -f $text ]]; then to_crlf "$text" "$stage/$name/$(basename "$text" .txt).txt"; fi
done

mkdir -p "$out"
rm -f "$out/$name.zip"
(cd "$stage" && zip -q -X -9 -r "$OLDPWD/$out/$name.zip" "$name")
echo "$out/$name.zip: $(stat -c %s "$out/$name.zip") bytes"
