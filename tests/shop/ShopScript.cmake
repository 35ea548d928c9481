# The shop screenshot script, headless, from a profile with money to spend;
# its expect lines decide the exit code.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${WALLET} wallet)
string(STRIP "${wallet}" wallet)
execute_process(COMMAND ${GAME} --data-dir ${WORK}/data --kv-set userdata "${wallet}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not store the starting wallet (exit ${rc})")
endif()
execute_process(COMMAND ${GAME} --headless --seed 5 --lang ${LANG} --width ${WIDTH} --height ${HEIGHT}
                        --script ${SCRIPT} --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${log}")
endif()
