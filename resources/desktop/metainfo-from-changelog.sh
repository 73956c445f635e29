#!/bin/sh
# Writes the AppStream metainfo into OUTPUT: the template with its
# @TELLURIN_APP_ID@ and @TELLURIN_HOMEPAGE@ filled in and, for @RELEASES@,
# each "## VERSION (DATE)" entry of CHANGELOG.md as a release, its "- " items
# (and the lines that continue them) as list items.
# Usage: metainfo-from-changelog.sh TEMPLATE CHANGELOG.md APP_ID HOMEPAGE OUTPUT
set -eu
template=$1 changelog=$2 app_id=$3 homepage=$4 output=$5

releases=$(awk '
  function escape(text) {
    gsub(/&/, "\\&amp;", text); gsub(/</, "\\&lt;", text); gsub(/>/, "\\&gt;", text)
    gsub(/`/, "", text); gsub(/\*\*/, "", text)
    return text
  }
  function flush() { if (item != "") { printf "          <li>%s</li>\n", escape(item); item = "" } }
  function close_release() { flush(); if (open) print "        </ul></description>\n      </release>"; open = 0 }
  /^## / {
    close_release()
    version = $2; date = $3; gsub(/[()]/, "", date)
    printf "      <release version=\"%s\" date=\"%s\">\n        <description><ul>\n", version, date
    open = 1; next
  }
  !open { next }
  /^- / { flush(); item = substr($0, 3); next }
  /^  / { sub(/^ +/, ""); item = item " " $0; next }
  { flush() }
  END { close_release() }
' "$changelog")
[ -n "$releases" ] || { echo "$changelog: no release entries" >&2; exit 1; }

awk -v id="$app_id" -v home="$homepage" -v releases="$releases" '
  { gsub(/@TELLURIN_APP_ID@/, id); gsub(/@TELLURIN_HOMEPAGE@/, home) }
  /^@RELEASES@$/ { print releases; next }
  { print }
' "$template" >"$output"
