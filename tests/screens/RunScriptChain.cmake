# Runs game scripts one after another on one fresh profile, offscreen (a
# second start, say); the screenshots land in WORK. Inputs: GAME WORK LANG SCRIPTS ('|'-separated).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  execute_process(COMMAND ${GAME} --offscreen --seed 5 --lang ${LANG} --script ${script} --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
  if(rc EQUAL 2 AND log MATCHES "cannot open the game's window or frame")
    message(STATUS "skipped: no GL context on this machine for an offscreen run")
    return()
  endif()
  if(NOT rc EQUAL 0)
    string(REGEX MATCHALL "[^\n]*(\\.txt:[0-9]+:|ERROR|Error)[^\n]*" told "${log}")
    string(REPLACE ";" "\n" told "${told}")
    message(FATAL_ERROR "${script} exit code ${rc}\n${told}")
  endif()
endforeach()
