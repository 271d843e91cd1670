#!/usr/bin/env bash
# Draws the program's icon (a colour swatch with an eyedropper over it) and
# writes res/quorvel.ico with the sizes Windows asks for. Needs ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 256x256 xc:none \
  -fill '#E2E3E7' -stroke '#505050' -strokewidth 8 -draw 'roundrectangle 12,12 244,244 36,36' \
  -stroke none \
  -fill '#FF6060' -draw 'rectangle 36,40 92,150' \
  -fill '#008080' -draw 'rectangle 100,40 156,150' \
  -fill '#0060C0' -draw 'rectangle 164,40 220,150' \
  -stroke '#303030' -strokewidth 22 -draw 'line 96,214 196,114' \
  -stroke none -fill '#303030' -draw 'circle 206,104 228,104' \
  -fill '#FFFFFF' -draw 'circle 86,224 96,230' \
  "$work/icon.png"
for size in 16 24 32 48 64 256; do
  convert "$work/icon.png" -resize ${size}x${size} "$work/icon-$size.png"
done
convert "$work"/icon-{16,24,32,48,64,256}.png "$root/res/quorvel.ico"
echo "wrote res/quorvel.ico"
