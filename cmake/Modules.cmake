# Helpers shared by every module's CMakeLists.txt.

set(LS_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(LS_WERROR)
  list(APPEND LS_WARNINGS -Werror)
endif()

# Test code (the cases and fixtures, not the game code they call) compiles far
# faster at -O1 and runs about as fast; the game's libraries keep the build
# type's optimisation.
set(LS_TEST_OPTIONS $<$<CONFIG:Release,RelWithDebInfo>:-O1>)

# Most of a test file's compile time is spent on the same headers (GoogleTest,
# nlohmann/json, the game's); compiled a few files at a time they are parsed
# once per batch. Names in one file's anonymous namespace must then not clash
# with another's in the same folder.
option(LS_UNITY_TESTS "Compile each test executable's files in batches" ON)
set(LS_UNITY_BATCH 8 CACHE STRING "Files per batch in unity builds")
# The same for the engine, game, app and tool libraries: the three CI builds
# compile every file, so a header parsed once per batch saves most of the
# time. Editing one file then recompiles its batch.
option(LS_UNITY "Compile the game's libraries and tools in batches" ON)

# ls_unity(<target>...): batch a library's or tool's files when LS_UNITY is on.
function(ls_unity)
  if(LS_UNITY)
    foreach(target ${ARGN})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LS_UNITY_BATCH})
      # As for the tests: gcc takes the batched files for headers and warns
      # about types without linkage (a coroutine's frame, for one).
      target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endforeach()
  endif()
endfunction()

# Per-target sources: Foo.web.cpp builds only for the browser, Foo.desktop.cpp
# everywhere else; every other .cpp builds for both.
function(ls_target_sources out)
  set(kept ${ARGN})
  if(EMSCRIPTEN)
    list(FILTER kept EXCLUDE REGEX "\\.desktop\\.cpp$")
  else()
    list(FILTER kept EXCLUDE REGEX "\\.web\\.cpp$")
  endif()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# ls_module(<target> [DEPS ...]): a static library of every .cpp in the folder.
function(ls_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  ls_target_sources(srcs ${srcs})
  if(NOT srcs)
    # A module that has only just been started still configures.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  ls_unity(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${LS_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LS_MODULES ${target})
endfunction()

# ls_test(<target> [DEPS ...]): a GoogleTest executable of every .cpp in the folder.
function(ls_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # Tests that have only just been started still configure (with no cases).
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// no tests yet\n")
    set(srcs ${stub})
  endif()
  add_executable(${target} ${srcs})
  if(LS_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LS_UNITY_BATCH})
    # gcc takes the batched .cpp files for headers and warns about every
    # fixture in an anonymous namespace.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_compile_options(${target} PRIVATE ${LS_WARNINGS} ${LS_TEST_OPTIONS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    LS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LS_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    LS_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Suites that open a GL context are labelled "offscreen", the rest
  # "headless": the sanitizer run preloads Mesa only where it is used.
  set(label headless)
  foreach(src ${srcs})
    file(READ ${src} text)
    if(text MATCHES "GlFixture\\.h|Window::Create|WindowMode::Offscreen|SDL_GL_|eglCreate")
      set(label offscreen)
    endif()
  endforeach()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label})
  # gtest_discover_tests hands PROPERTIES on as one flat list, which splits a
  # two-variable ENVIRONMENT (only the first reached the cases); set it once
  # the discovered cases are known instead.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${env_file}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT \"SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

function(ls_add_module_dirs root)
  file(GLOB children LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${root}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
