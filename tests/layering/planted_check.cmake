# Runs the layering check over a small tree with planted upward includes and holds that it fails
# on each of them and on nothing else. Run as: cmake -DCHECK=<check.cmake> -DSRC=<planted tree> -P planted_check.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${SRC} -P ${CHECK} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${text}")
endif()
set(expected
  "ui/kit/icons.h: includes ui/window"
  "ui/workspace/workspace.cpp: includes ui/window"
  "desktop/session/session.cpp: includes desktop/interact"
  "desktop/interact/brush_calls.cpp: includes desktop/present"
  "desktop/present/project_outline.cpp: includes desktop/interact \\(not below desktop/present\\): #include \"desktop/interact/plan_geometry.h\""
  "store/project_file.cpp: includes scene")
foreach(line IN LISTS expected)
  if(NOT text MATCHES "${line}")
    message(FATAL_ERROR "the check missed '${line}':\n${text}")
  endif()
endforeach()
string(REGEX MATCHALL "\n  [^\n]+: includes" reported "${text}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "the check reported ${count} includes, ${wanted} planted:\n${text}")
endif()
message(STATUS "layering: every planted upward include reported")
