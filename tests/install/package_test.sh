#!/usr/bin/env bash
# Builds the Debian package from a configured, built folder and checks what it
# holds and what it declares.
# Usage: package_test.sh BUILD_DIR OUT_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$1
out=$2
version=$3
source=$4

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (Debian: apt-get install dpkg-dev)"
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
expect -rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/tellurin-symmetry-tool.png
expect -rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/tellurin-symmetry-tool.svg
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
echo "package ok: $(basename "$deb")"
