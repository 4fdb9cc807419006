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
