#!/bin/sh
# Regenerates the tools' toolbar pictures (16 x 16, transparent) with
# ImageMagick: tools/tool-*.png, which both windows show (the Windows
# program's toolbar strip takes them in, resources/make-windows-art.sh).
# Run from any folder.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=$here/tools
mkdir -p "$out"
land='#8a6a3a'
edge='#4a3412'
# The pointer.
convert -size 16x16 xc:none -fill white -stroke black \
  -draw 'polygon 3,1 3,13 6,10 8,15 10,14 8,9 12,9' PNG32:"$out/tool-select.png"
# A hill with an arrow up.
convert -size 16x16 xc:none -fill "$land" -stroke "$edge" -draw 'polygon 0,15 5,9 10,9 15,15' \
  -fill '#2a8a2a' -stroke '#0a4a0a' -draw 'polygon 7,1 11,6 9,6 9,8 5,8 5,6 3,6' PNG32:"$out/tool-raise.png"
# A hollow with an arrow down.
convert -size 16x16 xc:none -fill "$land" -stroke "$edge" -draw 'polygon 0,10 4,10 7,14 8,14 11,10 15,10 15,15 0,15' \
  -fill '#b02a2a' -stroke '#5a0a0a' -draw 'polygon 7,9 11,4 9,4 9,1 5,1 5,4 3,4' PNG32:"$out/tool-lower.png"
# Land levelled under a bar.
convert -size 16x16 xc:none -fill "$land" -stroke "$edge" -draw 'polygon 0,15 0,9 15,9 15,15' \
  -fill '#3a5fa8' -stroke '#1c2f5a' -draw 'rectangle 1,4 14,6' PNG32:"$out/tool-flatten.png"
# A gentle wave of land.
convert -size 16x16 xc:none -fill "$land" -stroke "$edge" \
  -draw 'polygon 0,15 0,11 2,9 5,8 8,9 11,10 13,9 15,8 15,15' \
  -fill none -stroke '#3a5fa8' -draw 'line 1,4 4,2' -draw 'line 4,2 8,4' -draw 'line 8,4 11,5' -draw 'line 11,5 14,3' \
  PNG32:"$out/tool-smooth.png"
# A height mark: a level line with arrows either side.
convert -size 16x16 xc:none -fill "$land" -stroke "$edge" -draw 'rectangle 0,10 15,15' \
  -fill '#1c1c1c' -stroke '#1c1c1c' -draw 'line 2,6 13,6' -draw 'polygon 7,1 10,4 4,4' \
  PNG32:"$out/tool-set-height.png"
# Two object marks, one over the other: Duplicate Object.
convert -size 16x16 xc:none -fill '#3a5fa8' -stroke '#1c2f5a' -draw 'rectangle 1,1 9,9' \
  -fill '#e8b84a' -stroke '#8a6414' -draw 'rectangle 6,6 14,14' \
  -fill none -stroke '#1c1c1c' -draw 'line 10,8 10,12' -draw 'line 8,10 12,10' PNG32:"$out/object-duplicate.png"
