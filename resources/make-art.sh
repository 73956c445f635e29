#!/bin/sh
# Regenerates the program's pictures with ImageMagick: the 48 x 48 icon from
# icon.svg and the 350 x 128 title logo. Run from any folder.
set -e
here=$(cd "$(dirname "$0")" && pwd)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

convert -background black "$here/icon.svg" -depth 8 PNG24:"$here/icon.png"

convert -size 350x128 gradient:'#0b1f4a-#000000' \
  \( -size 350x128 xc:none -fill '#1b3d7a' -draw 'circle 175,158 175,48' -blur 0x6 \) -composite \
  -font "$font" -pointsize 50 -gravity north \
  -fill '#00000080' -annotate +3+23 'TELLURIN' \
  -fill '#f3d27a' -stroke '#8a5a12' -strokewidth 1 -annotate +0+20 'TELLURIN' \
  -stroke none -fill '#9fd0ff' -pointsize 19 -kerning 4 -annotate +0+84 'SYMMETRY TOOL' \
  -fill '#5d8fd0' -draw 'rectangle 40,78 160,79' -draw 'rectangle 190,78 310,79' \
  -fill '#3fa34d' -draw 'circle 175,79 175,75' \
  -depth 8 PNG24:"$here/logo.png"
