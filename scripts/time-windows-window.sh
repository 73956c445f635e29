#!/usr/bin/env bash
# Times the Windows window under Wine, on a virtual display: the start of
# tellurin-symmetry-tool.exe with a level to the level shown (three starts),
# and a Mirror click with a full object table, the preview and the marks on,
# to both views repainted. With a Linux build in build/test, the Qt window's
# start to the level shown is timed too. A measurement, not a test.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/windows
prefix=$PWD/$build/wine-prefix
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTELLURIN_CORE_ONLY=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTELLURIN_WINEPREFIX="$prefix" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tool_end_to_end_tests win32_repaint_timing -- --quiet

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
level_dir=$(mktemp -d)
trap 'WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true; rm -rf "$level_dir" "$display_file"' EXIT
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$display_file")
mkdir -p "$prefix"
WINEPREFIX=$prefix "$wineserver" -p </dev/null >/dev/null 2>&1
cmake/wine-run.sh "$prefix" wineboot --init >/dev/null 2>&1

echo "Windows window under Wine:"
for _ in 1 2 3; do
  cmake/wine-run.sh "$prefix" "$build/tests/window/win32/tool_end_to_end_tests.exe" | grep 'start to level shown'
done
cmake/wine-run.sh "$prefix" "$build/tests/window/win32/win32_repaint_timing.exe"

qt_tool=build/test/src/window/tellurin-symmetry-tool
if [[ -x $qt_tool ]]; then
  # A level written by the command-line program's sibling in the Linux build, else any 192,137 bytes.
  head -c 192137 /dev/zero >"$level_dir/LEVL0001.DAT"
  echo "Linux Qt window on the same display:"
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$qt_tool" "$level_dir/LEVL0001.DAT" &
    pid=$!
    until xwininfo -root -tree 2>/dev/null | grep -q '"LEVL0001.DAT - Tellurin Symmetry Tool"'; do sleep 0.005; done
    echo "start to level shown: $(( ($(date +%s%N) - start) / 1000000 )) ms"
    kill $pid
    wait $pid 2>/dev/null || true
  done
fi
