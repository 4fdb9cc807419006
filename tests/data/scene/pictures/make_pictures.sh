#!/bin/sh
# Makes the PNG and Radiance fixtures of the picture tests, with each tool's own pixel dump beside
# them: ImageMagick's convert encodes the PNGs, OptiPNG re-encodes the RGB one with a single row
# filter each (this ImageMagick writes filter 0 when asked for 1 to 4), oiiotool (OpenImageIO)
# writes the run-length Radiance file. Run in this folder.
set -e
png="-depth 8 -define png:exclude-chunks=date,time,bKGD,gAMA,cHRM,sRGB,pHYs,tEXt,zTXt,iTXt"
# A 23 x 17 picture with detail in every channel, so that every filter has work to do.
convert -size 23x17 -seed 7 plasma:red-blue -depth 8 base.ppm
# RGB, every row with the one filter of the file: 0 none, 1 sub, 2 up, 3 average, 4 Paeth.
convert base.ppm $png -define png:color-type=2 rgb.png
for f in 0 1 2 3 4; do
  optipng -quiet -force -nx -f$f -out filter_$f.png rgb.png
done
# Grey, grey with alpha and RGBA with ImageMagick's adaptive filters (a filter per row).
convert base.ppm -colorspace gray $png -define png:color-type=0 grey.png
convert base.ppm -colorspace gray \( base.ppm -channel B -separate \) -alpha off -compose copy-opacity \
  -composite $png -define png:color-type=4 grey_alpha.png
convert base.ppm \( base.ppm -channel G -separate \) -alpha off -compose copy-opacity -composite \
  $png -define png:color-type=6 rgba.png
# Refused kinds: palette, 16 bits per channel, interlaced.
convert base.ppm -colors 16 $png -define png:color-type=3 palette.png
convert base.ppm -define png:exclude-chunks=date,time -define png:color-type=2 -define png:bit-depth=16 \
  deep.png
convert base.ppm $png -define png:color-type=2 -interlace PNG interlaced.png
# ImageMagick's own decoding of each readable file, as RGBA bytes (grey gives equal R, G and B).
for f in filter_0 filter_1 filter_2 filter_3 filter_4 grey grey_alpha rgba; do
  convert $f.png -depth 8 rgba:$f.rgba
done
rm base.ppm rgb.png
# A 37 x 5 run-length Radiance file (gradients, and a flat block that makes runs), with oiiotool's
# pixel dump.
oiiotool --pattern constant:color=0.25,0.5,1 12x2 3 \
  --pattern fill:topleft=0,0,0:topright=6,3,0.5:bottomleft=0.01,0.2,1:bottomright=40,20,10 37x5 3 \
  --paste +4+1 -d float -o sky.hdr
oiiotool --dumpdata sky.hdr > sky.txt
