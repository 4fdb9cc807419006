#!/bin/sh
# Makes the model fixtures of the scene tests with the assimp command-line tool (package
# assimp-utils) from box.obj. Run in this folder.
set -e
# Binary glTF with its buffer in the GLB binary chunk.
assimp export box.obj box.glb -fglb2
# Text glTF whose buffer is a separate box_external.bin file (the loader must refuse it).
assimp export box.obj box_external.gltf -fgltf2
# box_data_uri.gltf is written by hand: one triangle (0,0,0), (1,0,0), (0,1,0) with its nine floats
# as a base64 "data:application/octet-stream" buffer.
# Two materials of known areas and colours for the material list: quads "Red" (area 2, Kd 1 0 0) and
# "Violet" (area 1, Kd 0.2 0 1) from two_materials.obj and two_materials.mtl; assimp writes the
# Kd values as linear base colour factors.
assimp export two_materials.obj two_materials.glb -fglb2
