#!/bin/sh
# Makes the import fixtures from basin.obj with the assimp command-line tool (assimp-utils). Run in
# this folder.
set -e
assimp export basin.obj basin.dae -fcollada
assimp export basin.obj basin.ply -fply
assimp export basin.obj basin.stl -fstl
assimp export basin.obj basin.glb -fglb2
# ASCII FBX that states inches: UnitScaleFactor is centimetres per unit.
assimp export basin.obj basin.fbx -ffbxa
sed -i 's/"UnitScaleFactor", "double", "Number", "", 1$/"UnitScaleFactor", "double", "Number", "", 2.54/' basin.fbx
# The same model with a BMP picture instead of the PNG.
sed 's/basin.png/basin.bmp/' basin.mtl > bmp.mtl
sed 's/basin.mtl/bmp.mtl/' basin.obj > bmp.obj
convert basin.png basin.bmp
# Only lines: no triangles.
printf 'v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3\n' > lines.obj
