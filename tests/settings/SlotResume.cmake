# A save slot stored with --kv-set in the slot format (level index 5, 8
# kills); the script starts from it and checks the run it gets.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(slots "{\"localDataInfos\":[{\"isSave\":true,\"SLEVEL\":5,\"killcount\":8,\"skillPower\":[3,0,0,0]},{},{}]}")
execute_process(COMMAND ${GAME} --data-dir ${WORK}/data --kv-set LocalDataInfo "${slots}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--kv-set failed with ${rc}")
endif()
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "slot script failed with ${rc}\n${log}")
endif()
