# Included by the game-running test scripts: with RUNNER (node) set, GAME is
# the web build's node game; where it is not built the run is skipped with a
# message the test's SKIP_REGULAR_EXPRESSION matches, unless LS_WEB_REQUIRED=1.
if(RUNNER AND NOT EXISTS ${GAME})
  if("$ENV{LS_WEB_REQUIRED}" STREQUAL "1")
    message(FATAL_ERROR "no web build at ${GAME} (scripts/web.sh --build-only builds it)")
  endif()
  message(STATUS "skipped: no web build at ${GAME} (scripts/web.sh --build-only builds it)")
  set(LS_NO_WEB_BUILD TRUE)
endif()
