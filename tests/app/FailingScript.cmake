# A failed expect prints what it wanted and found, and the exit code says so.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "a failing expect exited 0\n${log}")
endif()
string(FIND "${log}" "expected scene == \"Main_03\", found \"initpanel\"" at)
if(at LESS 0)
  message(FATAL_ERROR "no clear message for the failed expect\n${log}")
endif()
