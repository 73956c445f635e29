#!/usr/bin/env bash
# Builds the Debian package from a configured, built folder, checks what it
# holds and what it declares, and has lintian check it against Debian's policy.
# Usage: package_test.sh BUILD_DIR OUT_DIR VERSION SOURCE_DIR [yes|no: run lintian]
set -euo pipefail
build=$1
out=$2
version=$3
source=$4
run_lintian=${5:-yes}

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

rm -rf "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log" >&2; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb=$out/tellurin-symmetry-tool_${version}_${arch}.deb
[[ -f $deb ]] || fail "no $(basename "$deb") in $out: $(ls "$out")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tellurin-symmetry-tool ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)', not $arch"
depends=$(field Depends)
# Computed from the binaries, plus the window-system plugins Qt loads at run time.
for lib in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends does not name $lib: $depends"
done
for name in Maintainer Section Description; do
  [[ -n $(field "$name") ]] || fail "no $name field"
done
[[ $(field Section) != games ]] || fail "Section games is for games themselves, not a level tool"

# File list: the programs, the help text with the program's data, the desktop files.
listing=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
expect() {  # mode-prefix path
  grep -qx -- "$1[^ ]* $2" <<<"$listing" || fail "$2 is not in the package as $1...: $listing"
}
expect -rwxr-xr-x ./usr/bin/tellurin-symmetry-tool
expect -rwxr-xr-x ./usr/bin/tellurin-symmetry-cli
expect -rw-r--r-- ./usr/share/tellurin-symmetry-tool/Readme-Help.txt
expect -rw-r--r-- ./usr/share/applications/tellurin-symmetry-tool.desktop
expect -rw-r--r-- ./usr/share/mime/packages/tellurin-symmetry-tool.xml
expect -rw-r--r-- ./usr/share/metainfo/io.github.tellurin.symmetrytool.metainfo.xml
expect -rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/tellurin-symmetry-tool.png
expect -rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/tellurin-symmetry-tool.svg
expect -rw-r--r-- ./usr/share/man/man1/tellurin-symmetry-cli.1.gz
expect -rw-r--r-- ./usr/share/man/man1/tellurin-symmetry-tool.1.gz
expect -rw-r--r-- ./usr/share/doc/tellurin-symmetry-tool/copyright
expect -rw-r--r-- ./usr/share/doc/tellurin-symmetry-tool/changelog.gz
stray=$(awk '$1 !~ /^d/ {print $2}' <<<"$listing" | grep -v -e '^\./usr/bin/tellurin-symmetry-\(tool\|cli\)$' -e '^\./usr/share/' || true)
[[ -z $stray ]] || fail "unexpected files: $stray"

# The contents: the help text as written, and a menu entry whose command the package provides.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
cmp -s "$tree/usr/share/tellurin-symmetry-tool/Readme-Help.txt" "$source/resources/Readme-Help.txt" ||
  fail "the packaged help text differs from resources/Readme-Help.txt"
exec_line=$(grep '^Exec=' "$tree/usr/share/applications/tellurin-symmetry-tool.desktop")
program=${exec_line#Exec=}
program=${program%% *}
[[ -x $tree/usr/bin/$program ]] || fail "the menu entry starts '$program', which is not in /usr/bin"

# The documents: the copyright file as written, a changelog whose newest entry
# is this version.
doc=$tree/usr/share/doc/tellurin-symmetry-tool
cmp -s "$doc/copyright" "$source/resources/debian/copyright" ||
  fail "the packaged copyright file differs from resources/debian/copyright"
gzip -dc "$doc/changelog.gz" >"$out/changelog"
[[ $(dpkg-parsechangelog -l "$out/changelog" -S Version) == "$version" ]] ||
  fail "the changelog's newest entry is not for $version: $(head -n 1 "$out/changelog")"

# The manual pages: the command-line program's names every subcommand its help
# lists, and both say how they end and where to look next.
page() { MANWIDTH=80 man -l "$tree/usr/share/man/man1/$1.1.gz" 2>&1; }
cli_page=$(page tellurin-symmetry-cli)
subcommands=$("$tree/usr/bin/tellurin-symmetry-cli" --help |
  awk '/^Subcommands:/ {list = 1; next} list && /^ *$/ {exit} list {print $1}')
[[ -n $subcommands ]] || fail "tellurin-symmetry-cli --help lists no subcommands"
for name in $subcommands; do
  grep -qx "   $name" <<<"$cli_page" || fail "the manual page of tellurin-symmetry-cli has no section for $name"
  grep -q "^ *tellurin-symmetry-cli $name \[OPTIONS\]" <<<"$cli_page" ||
    fail "the manual page of tellurin-symmetry-cli shows no usage of $name"
done
for heading in SYNOPSIS DESCRIPTION OPTIONS SUBCOMMANDS "EXIT STATUS" "SEE ALSO"; do
  grep -qx "$heading" <<<"$cli_page" || fail "the manual page of tellurin-symmetry-cli has no $heading"
done
grep -q '^ *\$ tellurin-symmetry-cli ' <<<"$cli_page" || fail "the manual page of tellurin-symmetry-cli has no examples"
tool_page=$(page tellurin-symmetry-tool)
for heading in SYNOPSIS DESCRIPTION OPTIONS FILES "SEE ALSO"; do
  grep -qx "$heading" <<<"$tool_page" || fail "the manual page of tellurin-symmetry-tool has no $heading"
done
grep -q "tellurin-symmetry-tool $version" <<<"$tool_page" || fail "the manual page of tellurin-symmetry-tool is not for $version"

# Debian's own checks, errors and warnings alike (overrides, each with its
# reason, live in the source tree).
findings=
[[ $run_lintian == no ]] || findings=$(lintian --fail-on none "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -q '^[EW]: ' <<<"$findings"; then
  fail "lintian finds problems in $(basename "$deb"):"$'\n'"$findings"
fi
echo "package ok: $(basename "$deb")"
