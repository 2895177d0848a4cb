#!/bin/sh
# Draws the characteristic window's own toolbar picture (24 x 24 BMP with
# alpha) with ImageMagick; every other picture it uses is shared with the
# curve window (zeichnen.py). Run from this directory; the picture is committed.
set -e
convert -size 24x24 xc:none -strokewidth 1 \
  -stroke "#999999" -draw "line 12,0 12,24" -draw "line 0,12 24,12" \
  -fill black -stroke none -font DejaVu-Sans-Bold -pointsize 11 \
  -draw "text 1,10 'x'" -draw "text 14,22 'y'" \
  -fill "#cc0000" -draw "circle 18,6 18,3" \
  -define bmp:format=bmp4 -type TrueColorAlpha \
  xyzeigen2.bmp
