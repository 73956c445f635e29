#!/usr/bin/env bash
# Unpacks the fonts most Linux desktops have (Noto, Liberation, Droid) into a
# folder, without installing them, and prints the path of a fontconfig file
# that adds them to this machine's fonts: the window's tests run once more
# with FONTCONFIG_FILE set to it. Fails when the packages cannot be fetched.
# Usage: scripts/other-fonts.sh FOLDER
set -euo pipefail

folder=$(realpath -m "$1")
packages=(fonts-noto-core fonts-noto-mono fonts-droid-fallback fonts-liberation)
mkdir -p "$folder/debs" "$folder/root" "$folder/cache"

if [[ ! -f "$folder/root/.unpacked" ]]; then
  (cd "$folder/debs" && apt-get download -qq "${packages[@]}" >/dev/null 2>&1) || {
    # The package lists may be missing on a fresh machine.
    if [[ $(id -u) -eq 0 ]]; then apt-get update -qq >/dev/null 2>&1 || true; fi
    (cd "$folder/debs" && apt-get download -qq "${packages[@]}" >/dev/null 2>&1)
  }
  for deb in "$folder"/debs/*.deb; do dpkg-deb -x "$deb" "$folder/root"; done
  touch "$folder/root/.unpacked"
fi

conf="$folder/fonts.conf"
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  echo '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
  echo "  <dir>$folder/root/usr/share/fonts</dir>"
  for extra in "$folder"/root/etc/fonts/conf.avail/*.conf; do
    [[ -e "$extra" ]] && echo "  <include ignore_missing=\"yes\">$extra</include>"
  done
  echo "  <cachedir>$folder/cache</cachedir>"
  echo '</fontconfig>'
} >"$conf"
echo "$conf"
