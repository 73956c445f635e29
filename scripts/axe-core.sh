#!/usr/bin/env bash
# Installs axe-core, the accessibility checker the report page's browser test
# runs inside Chromium, from the npm registry into build/axe (Debian packages
# none). A fixed version, so that the audit's rules change only with it.
# Usage: scripts/axe-core.sh; exits 0 with a note when npm or the registry
# cannot be reached (the test then leaves the audit out and says so).
set -euo pipefail
cd "$(dirname "$0")/.."

version=4.10.2
folder=build/axe
if [[ -f $folder/node_modules/axe-core/axe.min.js ]] &&
  grep -q "\"version\": \"$version\"" "$folder/node_modules/axe-core/package.json"; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "note: npm is not installed; the report page's accessibility audit is left out" >&2
  exit 0
fi
mkdir -p "$folder"
if ! npm install --prefix "$folder" --no-audit --no-fund --no-save --loglevel=error "axe-core@$version" >/dev/null; then
  echo "note: axe-core could not be installed; the report page's accessibility audit is left out" >&2
fi
