# Runs the game headless on a script in a fresh data folder (its tutorial
# already seen); the script's
# expect lines decide the exit code.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# These runs test the fight, not the first-level tutorial: the profile has seen it.
execute_process(COMMAND ${GAME} --data-dir ${WORK}/data --kv-set isopened 1 RESULT_VARIABLE rc)
execute_process(COMMAND ${GAME} --headless --seed ${SEED} --script ${SCRIPT} --data-dir ${WORK}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${log}")
endif()
