#!/bin/sh
# Writes CHANGELOG.md as a Debian changelog into OUTPUT: each "## VERSION (DATE)"
# entry becomes one changelog entry, its "- " items "  * " items, signed by the
# package's maintainer on the entry's date. Fails when the newest entry is not
# for the version being packaged.
# Usage: changelog-from-markdown.sh CHANGELOG.md PACKAGE VERSION MAINTAINER OUTPUT
set -eu
changelog=$1 package=$2 version=$3 maintainer=$4 output=$5

newest=$(sed -n 's/^## \([^ ]*\) .*/\1/p' "$changelog" | head -n 1)
if [ "$newest" != "$version" ]; then
  echo "$changelog: the newest entry is for version '$newest', not $version" >&2
  exit 1
fi

exec >"$output"
signature=
sign() {
  [ -n "$signature" ] && printf '\n -- %s  %s\n\n' "$maintainer" "$signature"
  signature=
}

while IFS= read -r line; do
  line=$(printf '%s' "$line" | sed -e 's/`//g' -e 's/\*\*//g')
  case $line in
    "## "*)
      sign
      entry=${line#"## "}
      date=$(printf '%s' "$entry" | sed -n 's/^[^ ]* (\([0-9-]*\)).*/\1/p')
      [ -n "$date" ] || { echo "$changelog: no (YYYY-MM-DD) date in '$line'" >&2; exit 1; }
      signature=$(LC_ALL=C date -u -R -d "$date")
      printf '%s (%s) unstable; urgency=medium\n\n' "$package" "${entry%% *}"
      ;;
    *)
      [ -n "$signature" ] || continue  # the text before the first entry
      case $line in
        "") ;;
        "- "*) printf '  * %s\n' "${line#"- "}" ;;
        *) printf '  %s\n' "$line" ;;
      esac
      ;;
  esac
done <"$changelog"
sign
