#!/usr/bin/env bash
# Usage: install_test.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
bin=$prefix/bin
for f in "$bin/tellurin-symmetry-tool" "$bin/tellurin-symmetry-cli"; do
  [[ -x $f ]] || fail "$f is not installed"
done
# The Help command looks for Readme-Help.txt in ../share/tellurin-symmetry-tool
# from the folder Qt reports for the running executable (links resolved, as Qt
# does), and beside the executable only after that.
tool_dir=$(dirname "$(readlink -f "$bin/tellurin-symmetry-tool")")
[[ -s $tool_dir/../share/tellurin-symmetry-tool/Readme-Help.txt ]] ||
  fail "Readme-Help.txt is not in share/tellurin-symmetry-tool beside the installed program's folder"
[[ ! -e $tool_dir/Readme-Help.txt ]] || fail "Readme-Help.txt is installed beside the program"

desktop=$prefix/share/applications/tellurin-symmetry-tool.desktop
[[ -f $desktop ]] || fail "no desktop entry"
grep -q '^Exec=tellurin-symmetry-tool %f$' "$desktop" || fail "desktop entry does not pass the file"
grep -q '^MimeType=application/x-tellurin-level;$' "$desktop" || fail "desktop entry has no level MimeType"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
[[ -f $prefix/share/mime/packages/tellurin-symmetry-tool.xml ]] || fail "no level file type"
[[ -f $prefix/share/icons/hicolor/48x48/apps/tellurin-symmetry-tool.png ]] || fail "no hicolor icon"

# The software centres' entry: valid AppStream, without a single remark, for the desktop entry.
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f ${metainfo[0]} ]] || fail "not one metainfo file in share/metainfo"
said=$(appstreamcli validate --no-net --pedantic "${metainfo[0]}" 2>&1) || fail "appstreamcli rejects the metainfo: $said"
grep -q '^[EWIP]: ' <<<"$said" && fail "appstreamcli remarks on the metainfo: $said"
grep -q '<launchable type="desktop-id">tellurin-symmetry-tool.desktop</launchable>' "${metainfo[0]}" ||
  fail "the metainfo does not name the desktop entry"
grep -q '<release version="[0-9.]*" date="[0-9-]*">' "${metainfo[0]}" || fail "the metainfo has no releases"

# Manual pages where man looks for them under the prefix, and the package documents.
for program in tellurin-symmetry-cli tellurin-symmetry-tool; do
  [[ -f $prefix/share/man/man1/$program.1.gz ]] || fail "no manual page for $program"
  MANWIDTH=80 man -M "$prefix/share/man" "$program" 2>&1 | grep -q "^NAME" ||
    fail "man -M $prefix/share/man $program shows no page"
done
for f in copyright changelog.gz; do
  [[ -s $prefix/share/doc/tellurin-symmetry-tool/$f ]] || fail "no $f in share/doc/tellurin-symmetry-tool"
done
echo "install layout ok"
