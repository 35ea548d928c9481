# The shipped content with one unsafe table: the game stops at start-up with
# exit 2 and one line naming the table, row and fault.
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content PATTERN sound EXCLUDE)
file(WRITE ${WORK}/content/config/Table_Award1.json "{\"ls\":[{\"Id\":1,\"Probability\":1,\"ItemNum\":2000000000}]}")
execute_process(COMMAND ${GAME} --headless --frames 120 --content ${WORK}/content --data-dir ${WORK}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE out TIMEOUT 120)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit 2, got ${rc}\n${log}")
endif()
string(REGEX MATCHALL "cannot start: [^\n]*" lines "${log}")
list(LENGTH lines n)
if(NOT n EQUAL 1 OR NOT lines MATCHES "config/Table_Award1: ls\\[0\\] \\(Id 1\\): ItemNum must be 1-5")
  message(FATAL_ERROR "expected one line naming config/Table_Award1 ls[0] ItemNum, got: ${lines}\n${log}")
endif()
