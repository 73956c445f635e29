#!/bin/sh
# Regenerates the Windows program's pictures with ImageMagick from the shared
# art: the icon file (several sizes from icon.png), the title logo as a bitmap
# and the toolbar strip (an opening folder, a floppy disk and the tools, 16 x 16 each,
# magenta where the toolbar shows through; also doubled for high DPI).
# Run from any folder.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=$here/windows
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# From the 48 x 48 picture: smaller sizes resampled, larger ones doubled pixel for pixel.
for size in 16 24 32; do
  convert "$here/icon.png" -resize ${size}x${size} -depth 8 PNG32:"$tmp/icon-$size.png"
done
convert "$here/icon.png" -depth 8 PNG32:"$tmp/icon-48.png"
convert "$here/icon.png" -scale 200% -depth 8 PNG32:"$tmp/icon-96.png"
convert "$tmp/icon-16.png" "$tmp/icon-24.png" "$tmp/icon-32.png" "$tmp/icon-48.png" "$tmp/icon-96.png" \
  "$out/tellurin.ico"

convert "$here/logo.png" -alpha off -type TrueColor BMP3:"$out/logo.bmp"

convert -size 16x16 xc:none \
  -fill '#e8b84a' -stroke '#8a6414' -draw 'polygon 1,3 6,3 7,5 13,5 13,13 1,13' \
  -fill '#f8d878' -stroke '#8a6414' -draw 'polygon 3,8 15,8 13,13 1,13' "$tmp/open.png"
convert -size 16x16 xc:none \
  -fill '#3a5fa8' -stroke '#1c2f5a' -draw 'polygon 1,1 13,1 15,3 15,15 1,15' \
  -stroke none -fill '#e8e8e8' -draw 'rectangle 4,2 11,6' -fill '#3a5fa8' -draw 'rectangle 9,3 10,5' \
  -fill '#ffffff' -draw 'rectangle 3,9 13,14' -fill '#9aa8c8' -draw 'line 4,11 12,11' -draw 'line 4,13 12,13' \
  "$tmp/save.png"
# Then the tools' pictures (resources/make-tool-art.sh), in the order of their buttons.
tools=$here/tools
convert "$tmp/open.png" "$tmp/save.png" "$tools/object-duplicate.png" "$tools/tool-select.png" "$tools/tool-raise.png" "$tools/tool-lower.png" \
  "$tools/tool-flatten.png" "$tools/tool-smooth.png" "$tools/tool-set-height.png" +append -channel A -threshold 50% +channel \
  -background '#ff00ff' -alpha remove -type TrueColor BMP3:"$out/toolbar16.bmp"
convert "$out/toolbar16.bmp" -scale 200% -type TrueColor BMP3:"$out/toolbar32.bmp"
