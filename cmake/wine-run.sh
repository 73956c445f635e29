#!/bin/sh
# Runs a Windows program under Wine in a prefix of its own, quietly:
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The prefix is made on first use. Wine's offers to install Mono and Gecko are
# turned off; nothing here needs them.
set -e
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if command -v wine >/dev/null 2>&1; then
  exec wine "$@"
elif command -v wine64 >/dev/null 2>&1; then
  exec wine64 "$@"
else
  exec /usr/lib/wine/wine64 "$@"
fi
