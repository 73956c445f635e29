#!/usr/bin/env bash
# The window closed maximized comes back maximized and drawn at the size the
# window manager gives it, on a real X server with a window manager (Xvfb and
# openbox): a resize to the old size after the window manager had maximized
# it left the window drawn at that size, the rest of the screen black.
#   maximized_start_test.sh PROGRAM
set -euo pipefail
program=$1
for tool in Xvfb openbox import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
unset QT_QPA_PLATFORM
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME"
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# Last closed maximized, from a window of 807 x 697 pixels (twips).
printf '[Settings]\nMainLeft=1200\nMainTop=1200\nMainWidth=12105\nMainHeight=10455\nMainMaximized=1\n' \
  >"$XDG_CONFIG_HOME/Tellurin Symmetry Tool.conf"
# Near the bottom right of the screen: black until the window's face is drawn there.
bottom_right_drawn() {
  import -window root "$work/screen.png"
  local pixel
  pixel=$(convert "$work/screen.png" -format '%[pixel:p{1200,760}]' info:)
  [[ "$pixel" != "srgb(0,0,0)" && "$pixel" != "black" ]]
}
for run in 1 2 3 4 5; do
  "$program" >/dev/null 2>&1 &
  pid=$!
  # A slow start (a sanitizer build) is waited for; a window drawn at its old size stays so.
  drawn=0
  for _ in $(seq 40); do
    sleep 0.5
    if bottom_right_drawn; then drawn=1; break; fi
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  if ((!drawn)); then
    echo "start $run: the maximized window is drawn at its old size; the screen's bottom right is black"
    exit 1
  fi
done
echo "five starts, each drawn maximized"
