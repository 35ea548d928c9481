# Runs one game script for ls_script (ScriptTests.cmake): a fresh data
# folder, the working folder where its screenshots land, the script's exit
# code as the verdict, then the golden images. Inputs: GAME SCRIPT WORK MODE
# LANG ARGS KV GOLDEN GOLDEN_DIR COMPARE [RUNNER]; LS_UPDATE_GOLDENS=1 in the
# environment stores the screenshots as the new golden images instead.
# RUNNER (node) runs the game's web build, where it has been built.
include(${CMAKE_CURRENT_LIST_DIR}/WebBuildPresent.cmake)
if(LS_NO_WEB_BUILD)
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" kv "${KV}")

while(kv)
  list(POP_FRONT kv key value)
  execute_process(COMMAND ${RUNNER} ${GAME} --data-dir ${data} --kv-set ${key} ${value} RESULT_VARIABLE rc ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--kv-set ${key} failed with ${rc}\n${log}")
  endif()
endwhile()

set(command ${RUNNER} ${GAME} --${MODE} --script ${SCRIPT} --data-dir ${data})
if(NOT LANG STREQUAL "-")
  list(APPEND command --lang ${LANG})
endif()
list(APPEND command ${args})
string(REPLACE ";" " " shown "${command}")
message(STATUS "in ${WORK}: ${shown}")
execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)

if(MODE STREQUAL "offscreen" AND rc EQUAL 2 AND log MATCHES "cannot open the game's window or frame")
  message(STATUS "skipped: no GL context on this machine for an offscreen run")
  return()
endif()

# The script's own lines (checks, waits, taps) and every error say what happened.
string(REGEX MATCHALL "[^\n]*(\\.txt:[0-9]+:|ERROR|Error)[^\n]*" told "${log}")
string(REPLACE ";" "\n" told "${told}")
if(NOT rc EQUAL 0)
  string(LENGTH "${log}" n)
  if(n GREATER 6000)
    math(EXPR from "${n} - 6000")
    string(SUBSTRING "${log}" ${from} -1 log)
  endif()
  message(FATAL_ERROR "${SCRIPT} exited with ${rc}\n--- script lines and errors:\n${told}\n--- end of the log:\n${log}")
endif()

if(MODE STREQUAL "offscreen")
  file(STRINGS ${SCRIPT} shots REGEX "^[ \t]*screenshot[ \t]")
  foreach(line ${shots})
    string(REGEX REPLACE "^[ \t]*screenshot[ \t]+([^ \t#]+).*" "\\1" shot "${line}")
    if(NOT EXISTS ${WORK}/${shot})
      message(FATAL_ERROR "${SCRIPT}: screenshot ${shot} was not written\n${told}")
    endif()
  endforeach()
endif()
message(STATUS "${told}")

string(REPLACE "|" ";" golden "${GOLDEN}")
foreach(shot ${golden})
  set(stored ${GOLDEN_DIR}/${shot})
  if(DEFINED ENV{LS_UPDATE_GOLDENS} AND "$ENV{LS_UPDATE_GOLDENS}" STREQUAL "1")
    file(MAKE_DIRECTORY ${GOLDEN_DIR})
    file(COPY_FILE ${WORK}/${shot} ${stored})
    message(STATUS "stored ${stored}")
    continue()
  endif()
  if(NOT EXISTS ${stored})
    message(FATAL_ERROR "no golden image ${stored}: run scripts/update-goldens.sh and commit it")
  endif()
  execute_process(COMMAND ${COMPARE} ${stored} ${WORK}/${shot} ${WORK}/diff-${shot}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${err}the differing pixels are red in ${WORK}/diff-${shot}; if the change is meant, "
                        "run scripts/update-goldens.sh and commit the new images")
  endif()
endforeach()
