#!/bin/sh
# Makes the picture fixtures of the scene tests with ImageMagick's convert. Run in this folder.
set -e
# A minimal EXIF block ("Exif", then a little-endian TIFF header with one entry: orientation 1).
printf 'Exif\000\000II*\000\010\000\000\000\001\000\022\001\003\000\001\000\000\000\001\000\000\000\000\000\000\000' > orient.exif
# Baseline JPEG (SOF0), 30 x 40: JFIF (APP0), then EXIF (APP1), then the tables, then the frame header.
convert -size 30x40 gradient:red-blue -profile APP1:orient.exif -quality 85 baseline_exif.jpg
# Progressive JPEG (SOF2), 40 x 30.
convert -size 40x30 gradient:red-blue -interlace Plane progressive.jpg
convert -size 20x30 xc:red -define png:exclude-chunks=date,time portrait.png
convert -size 30x20 xc:green -define png:exclude-chunks=date,time landscape.png
convert -size 20x20 xc:blue -define png:exclude-chunks=date,time square.png
rm orient.exif
