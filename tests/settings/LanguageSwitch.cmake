# Two runs on one data folder: the first switches the language in the
# settings, the second starts in it (both scripts check what they see).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${SWITCH} ${RESTART})
  execute_process(COMMAND ${GAME} --headless --script ${script} --data-dir ${WORK}/data
                  RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed with ${rc}\n${log}")
  endif()
endforeach()
