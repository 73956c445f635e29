#!/usr/bin/env bash
# Installs what is missing, builds in Release and makes the Debian package
# build/package/tellurin-symmetry-tool_<version>_amd64.deb, then the Windows zip
# build/package/tellurin-symmetry-tool-<version>-windows-x64.zip.
# Install it with: sudo apt-get install ./build/package/tellurin-symmetry-tool_*.deb
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
# Debian's hardening flags: fortified functions, stack protector, full RELRO
# (without -g: the package's programs are stripped).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | sed 's/\(^\| \)-g\( \|$\)/ /'; }
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DTELLURIN_BUILD_TESTS=OFF -DTELLURIN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build/package --parallel "$(nproc)" -- --quiet >/dev/null
(cd build/package && cpack -G DEB)
# The Windows programs as one zip to unpack anywhere.
scripts/windows-zip.sh
