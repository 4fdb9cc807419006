# Writes the photo shader's GLSL pieces (photo_*.glsl, in name order) into one C++ source as the
# array kPhotoShaderPieces. Run at build time with DIR (this folder) and OUT (the source).
file(GLOB files ${DIR}/photo_*.glsl)
list(SORT files)
list(LENGTH files count)
set(text "// Generated at build time from src/pathtrace/shaders/photo_*.glsl.\n#include \"pathtrace/photo_shader.h\"\n\nnamespace qor::pathtrace::detail {\n\nconst char* const kPhotoShaderPieces[${count}] = {\n")
foreach(file IN LISTS files)
  file(READ ${file} body)
  string(APPEND text "R\"glsl(${body})glsl\",\n")
endforeach()
string(APPEND text "};\n\n}  // namespace qor::pathtrace::detail\n")
# Written only when it changed, so an unchanged shader set rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
