#!/bin/sh
# Draws the wizard's two step pictures (24-bit BMPs) with ImageMagick.
set -e
out=$(cd "$(dirname "$0")/.." && pwd)/src/authoring/pictures
convert -size 105x137 gradient:'#1d2b5a'-'#8a6fb3' \
  -fill none -stroke '#f2c94c' -strokewidth 5 -draw "circle 40,70 40,46" -draw "circle 66,70 66,46" \
  -stroke '#fff2b0' -strokewidth 1 -draw "arc 18,48 62,92 200,260" -draw "arc 44,48 88,92 200,260" \
  -stroke none -fill '#ffffff' -draw "circle 15,18 15,20" -draw "circle 88,12 88,13" -draw "circle 72,30 72,31" \
  -draw "circle 25,110 25,111" -draw "circle 92,118 92,120" -draw "circle 50,20 50,21" \
  -fill '#ffd1dc' -draw "path 'M 53,112 C 53,106 45,104 45,110 C 45,115 53,119 53,123 C 53,119 61,115 61,110 C 61,104 53,106 53,112 Z'" \
  -type TrueColor BMP3:"$out/wizard_step.bmp"
convert -size 162x205 gradient:'#f7ecd2'-'#e3cf9f' \
  -fill '#fbf4e2' -stroke '#8b6a3a' -strokewidth 2 -draw "roundrectangle 22,18 140,150 6,6" \
  -fill '#e8d5a8' -draw "roundrectangle 14,10 148,26 8,8" -draw "roundrectangle 14,142 148,158 8,8" \
  -stroke '#9c8a6a' -strokewidth 1 -draw "line 36,44 126,44" -draw "line 36,58 126,58" -draw "line 36,72 118,72" \
  -draw "line 36,86 126,86" -draw "line 36,100 104,100" -draw "line 36,114 122,114" \
  -stroke none -fill '#5a3d1c' -font DejaVu-Serif-Bold -pointsize 15 -annotate +62+132 'I do' \
  -fill none -stroke '#c9971f' -strokewidth 4 -draw "circle 64,181 64,169" -draw "circle 82,181 82,169" \
  -stroke '#3a2a14' -strokewidth 2 -fill '#f5f5f5' \
  -draw "path 'M 150,40 C 130,60 118,90 112,118 L 116,118 C 124,92 138,64 152,44 Z'" \
  -type TrueColor BMP3:"$out/wizard_finish.bmp"
