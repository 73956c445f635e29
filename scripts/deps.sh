#!/usr/bin/env bash
# Installs the Debian packages the build needs, quietly, only when some are missing.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  xvfb xauth openbox fonts-dejavu-core desktop-file-utils appstream
  clang libclang-rt-14-dev
  dpkg-dev file lintian help2man zip
  libstb-dev zlib1g-dev imagemagick chromium
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 wine
  "$@"
)
# npm fetches axe-core for the report page's accessibility audit; a machine
# with Node.js from elsewhere has its own npm, which Debian's would conflict with.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  echo "  every package needed is installed"
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi

echo "  installing ${#missing[@]} packages (apt-get; this can take several minutes): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
# shellcheck disable=SC2086
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
