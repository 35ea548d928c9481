# Every game script under tests/ runs under CTest. To add one, put NAME.txt
# in a tests/<folder>/ and add ONE line to that folder's CMakeLists.txt:
#
#   ls_script(NAME [LANGS zh en] [OFFSCREEN|HEADLESS] [ARGS --seed 5 ...]
#             [KV key value ...] [ENV VAR=value ...] [AS variant] [GOLDEN shot.png ...]
#             [WEB])
#
#   LANGS      one run per language (--lang); none given: one run without --lang
#   OFFSCREEN  render offscreen; HEADLESS: no GL. Default: offscreen when the
#              script has a `screenshot` line, headless otherwise. An offscreen
#              run where no GL context can be had is reported as skipped.
#   ARGS       extra command-line options (--seed, --width/--height,
#              --start-level, --test-kill-enemies, --autoplay ...)
#   KV         values stored with --kv-set before the run (a broken save ...)
#   ENV        environment of the run (LS_VIDEO=fail, LS_COMPLIANCE=1095 ...)
#   AS         a second run of the same script under another name (another
#              screen shape, say): ls_script(hud AS wide ARGS --width 1560 --height 720)
#   GOLDEN     screenshots of the script compared with their stored golden
#              images in <folder>/golden/<NAME>[-<variant>][-<lang>]/ (small
#              per-pixel tolerance, tools/golden); scripts/update-goldens.sh
#              stores new ones when a change of the picture is meant
#   WEB        a headless script also runs in the web build under node, with
#              the same expectations: web/script/<folder>/<NAME>..., labelled
#              "web" (skipped until scripts/web.sh --build-only has built it)
#
# Each run gets a fresh data folder; its working folder, where screenshots
# land, is build/tests/<folder>/<NAME>[-<variant>][-<lang>]/. The tests are
# named script/<folder>/<NAME>[-<variant>][/<lang>] and labelled "script";
# `ctest -L script` runs just them. They are also labelled with their mode
# (offscreen or headless), as the GoogleTest suites are (cmake/Modules.cmake).
#
# A script driven by a test of its own (a chain of runs, an expected failure)
# is named with ls_script_driven_by(NAME TEST) so the check below counts it.

set(LS_SCRIPT_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunGameScript.cmake)
set(LS_SCRIPT_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckScriptsRun.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WebTests.cmake)

function(ls_script name)
  cmake_parse_arguments(ARG "OFFSCREEN;HEADLESS;WEB" "AS" "LANGS;ARGS;KV;ENV;GOLDEN" ${ARGN})
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/${name}.txt)
  if(NOT EXISTS ${script})
    message(FATAL_ERROR "ls_script: no script ${script}")
  endif()
  if(ARG_OFFSCREEN)
    set(mode offscreen)
  elseif(ARG_HEADLESS)
    set(mode headless)
  else()
    file(STRINGS ${script} shots REGEX "^[ \t]*screenshot[ \t]")
    if(shots)
      set(mode offscreen)
    else()
      set(mode headless)
    endif()
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(base ${name})
  if(ARG_AS)
    set(base ${name}-${ARG_AS})
  endif()
  set(langs ${ARG_LANGS})
  if(NOT langs)
    set(langs "-")
  endif()
  foreach(lang ${langs})
    set(test script/${folder}/${base})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${base})
    if(NOT lang STREQUAL "-")
      set(test ${test}/${lang})
      set(work ${work}-${lang})
    endif()
    # Lists travel to the runner joined by '|'; ';' would split the command.
    string(REPLACE ";" "|" args "${ARG_ARGS}")
    string(REPLACE ";" "|" kv "${ARG_KV}")
    string(REPLACE ";" "|" golden "${ARG_GOLDEN}")
    get_filename_component(golden_dir ${work} NAME)
    set(golden_dir ${CMAKE_CURRENT_SOURCE_DIR}/golden/${golden_dir})
    set(labels script ${mode})
    if(ARG_GOLDEN)
      list(APPEND labels golden)
    endif()
    add_test(NAME ${test}
      COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:laststreet> -DSCRIPT=${script} -DWORK=${work}
              -DMODE=${mode} -DLANG=${lang} "-DARGS=${args}" "-DKV=${kv}"
              "-DGOLDEN=${golden}" -DGOLDEN_DIR=${golden_dir} -DCOMPARE=$<TARGET_FILE:golden_compare>
              -P ${LS_SCRIPT_RUNNER})
    set_tests_properties(${test} PROPERTIES
      LABELS "${labels}"
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;${ARG_ENV}"
      SKIP_REGULAR_EXPRESSION "no GL context on this machine")
    set_property(GLOBAL APPEND PROPERTY LS_SCRIPT_RUNS ${test})
    if(ARG_WEB AND LS_NODE AND mode STREQUAL "headless")
      add_test(NAME web/${test}
        COMMAND ${CMAKE_COMMAND} -DRUNNER=${LS_NODE} -DGAME=${LS_WEB_NODE_GAME} -DSCRIPT=${script}
                -DWORK=${work}-web -DMODE=${mode} -DLANG=${lang} "-DARGS=${args}" "-DKV=${kv}"
                -P ${LS_SCRIPT_RUNNER})
      set_tests_properties(web/${test} PROPERTIES
        LABELS "web;script"
        ENVIRONMENT "${ARG_ENV}"
        SKIP_REGULAR_EXPRESSION "skipped: no web build")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY LS_SCRIPTS ${script})
endfunction()

function(ls_script_driven_by name test)
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/${name}.txt)
  if(NOT EXISTS ${script})
    message(FATAL_ERROR "ls_script_driven_by: no script ${script}")
  endif()
  set_property(GLOBAL APPEND PROPERTY LS_SCRIPTS ${script})
  set_property(GLOBAL APPEND PROPERTY LS_SCRIPT_RUNS ${test})
endfunction()

# After every tests/ folder: a test that fails naming any script under tests/
# that nothing runs, and prints how many scripts and runs there are.
function(ls_script_check)
  get_property(scripts GLOBAL PROPERTY LS_SCRIPTS)
  get_property(runs GLOBAL PROPERTY LS_SCRIPT_RUNS)
  list(REMOVE_DUPLICATES scripts)
  list(REMOVE_DUPLICATES runs)
  set(listing ${PROJECT_BINARY_DIR}/script_tests.txt)
  string(REPLACE ";" "\n" body "${scripts}")
  file(WRITE ${listing} "${body}\n")
  list(LENGTH runs nruns)
  add_test(NAME script/every_script_under_tests_runs
    COMMAND ${CMAKE_COMMAND} -DTESTS=${PROJECT_SOURCE_DIR}/tests -DLISTING=${listing} -DRUNS=${nruns}
            -P ${LS_SCRIPT_CHECK})
  set_tests_properties(script/every_script_under_tests_runs PROPERTIES LABELS script)
endfunction()
