#!/bin/sh
# Writes the manual page of tellurin-symmetry-cli from the program's own help
# (see cli-help-for-man.sh) with help2man, plus the sections in INCLUDE.
# Usage: make-cli-manual.sh CLI INCLUDE OUTPUT
set -eu
cli=$1 include=$2 output=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# help2man names the page after the program it runs.
cat >"$work/tellurin-symmetry-cli" <<WRAPPER
#!/bin/sh
exec "$here/cli-help-for-man.sh" "$cli" "\$@"
WRAPPER
chmod +x "$work/tellurin-symmetry-cli"
help2man --no-info --include="$include" --output="$work/page" "$work/tellurin-symmetry-cli"

# No hyphenation (it would split the program's name); a subcommand's heading
# without its colon; in the synopsis, subcommand names in bold like the
# program's, not in italics like the arguments; examples one to a line.
sed -e 's/^\.SS "\(.*\):"$/.SS \1/' \
    -e 's/^\\fI\\,\([a-z][a-z\\-]*\) \\\/\\fR/\\fB\1\\fR /' \
    "$work/page" |
  awk '/^\.TH / {print; print ".nh"; next}
       /^\\f\(CW\$ / {if (!example) print ".nf"; example = 1; print; next}
       example && /^\.br$/ {next}
       example {print ".fi"; example = 0}
       {print}
       END {if (example) print ".fi"}' >"$output"
