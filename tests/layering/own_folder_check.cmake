# The build takes its inputs (icons, data, scripts, test fixtures) from the project's own folder,
# never from the top of whatever CMake tree includes it: a build of the program as a part of another
# project would otherwise find no icons and no data. Fails on any use of the top tree's folders in
# the listings under ROOT.
file(GLOB_RECURSE listings RELATIVE ${ROOT} ${ROOT}/CMakeLists.txt ${ROOT}/src/*CMakeLists.txt
     ${ROOT}/tests/*CMakeLists.txt ${ROOT}/bench/*CMakeLists.txt ${ROOT}/*.cmake)
set(found "")
foreach(listing IN LISTS listings)
  if(listing MATCHES "^build")
    continue()
  endif()
  file(STRINGS ${ROOT}/${listing} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "#.*" "" code "${line}")
    if(code MATCHES "CMAKE_(SOURCE|BINARY)_DIR")
      string(APPEND found "\n  ${listing}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "inputs taken from the including tree's folders (use PROJECT_SOURCE_DIR or PROJECT_BINARY_DIR):${found}")
endif()
