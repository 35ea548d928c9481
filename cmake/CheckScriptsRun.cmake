# Fails naming every script under tests/ that no CTest run covers, and
# prints how many scripts there are and how many runs they make.
# Inputs: TESTS (the tests folder), LISTING (registered scripts), RUNS.
file(GLOB_RECURSE found ${TESTS}/*.txt)
list(FILTER found EXCLUDE REGEX "/CMakeLists\\.txt$")
# npm packages the browser tests install are not game scripts.
list(FILTER found EXCLUDE REGEX "/node_modules/")
file(STRINGS ${LISTING} known)
set(missing "")
foreach(script ${found})
  list(FIND known ${script} at)
  if(at LESS 0)
    list(APPEND missing ${script})
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "scripts under tests/ that nothing runs (add an ls_script line):\n  ${missing}")
endif()
list(LENGTH found n)
message(STATUS "${n} scripts under tests/ run under CTest in ${RUNS} runs")
