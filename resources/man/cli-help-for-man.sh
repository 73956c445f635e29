#!/bin/sh
# Prints the help of tellurin-symmetry-cli, every subcommand's included, in the
# layout help2man reads, so that the manual page follows the program's own help.
# Usage: cli-help-for-man.sh CLI --help|--version
#
# The usage lines of the subcommands join the main one (SYNOPSIS); the main
# footer goes to DESCRIPTION, from its "Exit status" line on to EXIT STATUS; each
# subcommand becomes a subsection "NAME:" of SUBCOMMANDS: its usage line, its
# description, arguments, options and examples (indented program calls, marked
# "$ " to stay verbatim). "-o,--output" gets a space after the comma, so that
# both names are set as options. A line ending in ":" followed by an indented line
# would open a subsection, so those get a blank line in between.
set -eu
cli=$1
shift

if [ "${1:-}" = --version ]; then
  echo "tellurin-symmetry-cli $("$cli" --version)"
  exit 0
fi

main=$("$cli" --help)
subcommands=$(printf '%s\n' "$main" |
  awk '/^Subcommands:/ {list = 1; next} list && /^ *$/ {exit} list {print $1}')

usage() { "$cli" "$1" --help | sed -n 's/^Usage: //p'; }

# Description, usage lines, footer, options, exit status.
printf '%s\n' "$main" | awk '/^Usage:/ {exit} {print}'
printf '%s\n' "$main" | sed -n '/^Usage:/p'
for name in $subcommands; do
  echo "  or:  $(usage "$name")"
done
printf '%s\n' "$main" | awk '
  /^Usage:/ {after = 1; next}
  !after {next}
  /^[A-Z][A-Za-z ]*:$/ {block = $0; next}
  /^ *$/ {block = ""; next}
  block == "Options:" {sub(/,--/, ", --"); options = options $0 "\n"; next}
  block != "" {next}
  /^Exit status/ {exits = 1}
  exits {status = status $0 "\n"; next}
  {footer = footer $0 "\n"}
  END {printf "\n%s\nOptions:\n%s", footer, options}'
echo
echo '*Subcommands*'
for name in $subcommands; do
  "$cli" "$name" --help | awk -v name="$name" '
    NR == 1 {description = $0; next}
    /^Usage: / {sub(/^Usage: /, ""); printf "%s:\n  %s\n\n%s\n", name, $0, description; next}
    /^ *(Options|Positionals):$/ {next}
    /^ *-h,--help / {next}
    /^ +-/ {sub(/,--/, ", --")}
    /^\[Option Group: / {group = 1; next}
    /^ *\[.*\] *$/ {next}
    group && /^  [^ -]/ {
      sub(/^ +/, ""); sub(/ +$/, "")
      printf "\n%s%s.\n", toupper(substr($0, 1, 1)), substr($0, 2); group = 0; next
    }
    /^  [^ ]/ && $1 == "tellurin-symmetry-cli" {
      if (!example) print ""
      example = 1; sub(/^  /, "  $ "); print; next
    }
    {example = 0; sub(/^    /, "  "); print}'
  echo
done
printf '%s\n' "$main" | awk '
  /^Exit status/ {exits = 1; print "*Exit status*"}
  exits {print}'
