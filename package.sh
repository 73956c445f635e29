#!/usr/bin/env bash
# Installs what is missing, builds in Release and makes the Debian package
# build/package/tellurin-symmetry-tool_<version>_amd64.deb, then the Windows zip
# build/package/tellurin-symmetry-tool-<version>-windows-x64.zip.
# Install it with: sudo apt-get install ./build/package/tellurin-symmetry-tool_*.deb
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DTELLURIN_BUILD_TESTS=OFF -DTELLURIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/package --parallel "$(nproc)" -- --quiet >/dev/null
(cd build/package && cpack -G DEB)
# The Windows programs as one zip to unpack anywhere.
scripts/windows-zip.sh
