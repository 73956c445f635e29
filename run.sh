#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the Tellurin Symmetry Tool.
# Arguments are passed to the tool (for example a level file to open); with
# none it opens the program's sample level, something to try the tool on.
set -euo pipefail
cd "$(dirname "$0")"

# Each stage says what it does and how long it took: a first build takes
# minutes, and a newcomer should see it is going on.
start=$SECONDS
echo "== packages"
scripts/deps.sh
echo "== packages: $((SECONDS - start)) s"
start=$SECONDS
echo "== build/release (the first build takes a few minutes)"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTELLURIN_BUILD_TESTS=OFF -DTELLURIN_BUILD_BENCH=OFF >/dev/null
scripts/build-progress.sh build/release --parallel "$(nproc)"
echo "== build/release: $((SECONDS - start)) s"
if [[ $# -eq 0 ]]; then set -- --sample; fi
echo "== starting tellurin-symmetry-tool $*"
exec build/release/src/window/tellurin-symmetry-tool "$@"
