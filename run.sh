#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the Tellurin Symmetry Tool.
# Arguments are passed to the tool (for example a level file to open); with
# none it opens the program's sample level, something to try the tool on.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTELLURIN_BUILD_TESTS=OFF -DTELLURIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)" -- --quiet >/dev/null
if [[ $# -eq 0 ]]; then set -- --sample; fi
exec build/release/src/window/tellurin-symmetry-tool "$@"
