# The web build's libraries: the same Debian libraries the desktop links,
# compiled here from their Debian source packages (scripts/web-sources.sh
# unpacks them under LS_WEB_THIRD_PARTY). Each is a plain source list, so the
# whole set builds in seconds and needs none of the libraries' own configure
# steps. Header-only libraries come from the installed Debian packages
# through a folder of links (the whole of /usr/include would shadow the
# toolchain's own C library headers).
set(LS_WEB_THIRD_PARTY "${CMAKE_BINARY_DIR}/third_party" CACHE PATH
    "Unpacked Debian sources for the web build (scripts/web-sources.sh)")
set(TP ${LS_WEB_THIRD_PARTY})
# No exceptions: with them on, emscripten routes every call that may unwind
# through a JavaScript trampoline, which made the whole game about 1.4 times
# slower.
# The game reports bad content through return values, never by catching.
add_compile_options(-fno-exceptions)
add_link_options(-fno-exceptions)
# Standard C++ 20 names the toolchain's library lacks (see the headers).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

function(ls_web_find_source out pattern)
  file(GLOB found LIST_DIRECTORIES true "${TP}/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(tar|dsc|asc|xz|gz)")
  if(NOT found)
    message(FATAL_ERROR "web build: ${TP}/${pattern} is missing; run scripts/web-sources.sh ${TP}")
  endif()
  list(GET found 0 dir)
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Header-only libraries, linked into one include folder.
set(ls_sysinc ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${ls_sysinc})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${ls_sysinc}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${ls_sysinc}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${ls_sysinc})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${ls_sysinc})
add_library(ls_stb INTERFACE)
target_include_directories(ls_stb INTERFACE ${ls_sysinc}/stb)
add_library(ls_png INTERFACE)  # no libpng in the browser: PngBands.web.cpp uses stb
add_library(Threads::Threads INTERFACE IMPORTED)
# WebGL 2 comes with the toolchain; there is no separate GL or EGL library.
add_library(OpenGL::OpenGL INTERFACE IMPORTED)
add_library(OpenGL::EGL INTERFACE IMPORTED)

set(ls_tp_flags -w)

# SDL2: its own emscripten configuration header (SDL_config_emscripten.h)
# describes this target, so the generic sources plus the emscripten drivers
# are the whole library.
ls_web_find_source(SDL_SRC libsdl2/libsdl2-*)
set(s ${SDL_SRC}/src)
file(GLOB sdl_srcs
  ${s}/*.c ${s}/atomic/*.c ${s}/audio/*.c ${s}/cpuinfo/*.c ${s}/dynapi/*.c
  ${s}/events/*.c ${s}/file/*.c ${s}/joystick/*.c ${s}/haptic/*.c
  ${s}/libm/*.c ${s}/locale/*.c ${s}/misc/*.c ${s}/power/*.c
  ${s}/render/*.c ${s}/render/*/*.c ${s}/sensor/*.c ${s}/stdlib/*.c
  ${s}/thread/*.c ${s}/timer/*.c ${s}/video/*.c ${s}/video/yuv2rgb/*.c
  ${s}/audio/dummy/*.c ${s}/audio/disk/*.c ${s}/audio/emscripten/*.c
  ${s}/filesystem/emscripten/*.c ${s}/joystick/emscripten/*.c
  ${s}/joystick/virtual/*.c ${s}/haptic/dummy/*.c ${s}/sensor/dummy/*.c
  ${s}/power/emscripten/*.c ${s}/locale/emscripten/*.c ${s}/misc/emscripten/*.c
  ${s}/timer/unix/*.c ${s}/video/emscripten/*.c ${s}/thread/generic/*.c
  ${s}/loadso/dlopen/*.c)
add_library(ls_sdl2 STATIC ${sdl_srcs})
target_include_directories(ls_sdl2 PUBLIC ${SDL_SRC}/include PRIVATE ${s})
target_compile_options(ls_sdl2 PRIVATE ${ls_tp_flags})
# The game includes <SDL2/SDL.h>, as from the desktop packages.
set(ls_sdl_inc ${CMAKE_BINARY_DIR}/sdlinc)
file(MAKE_DIRECTORY ${ls_sdl_inc})
if(NOT EXISTS ${ls_sdl_inc}/SDL2)
  file(CREATE_LINK ${SDL_SRC}/include ${ls_sdl_inc}/SDL2 SYMBOLIC)
endif()
target_include_directories(ls_sdl2 PUBLIC ${ls_sdl_inc})
add_library(SDL2::SDL2 ALIAS ls_sdl2)

# SDL2_mixer with the WAV decoder only: every sound the game ships is a WAV.
ls_web_find_source(MIX_SRC libsdl2-mixer/libsdl2-mixer-*)
file(GLOB mix_srcs ${MIX_SRC}/src/*.c ${MIX_SRC}/src/codecs/*.c)
add_library(ls_sdl2_mixer STATIC ${mix_srcs})
target_include_directories(ls_sdl2_mixer PUBLIC ${MIX_SRC}/include PRIVATE ${MIX_SRC}/src ${MIX_SRC}/src/codecs)
target_compile_definitions(ls_sdl2_mixer PRIVATE MUSIC_WAV)
target_compile_options(ls_sdl2_mixer PRIVATE ${ls_tp_flags})
target_link_libraries(ls_sdl2_mixer PUBLIC ls_sdl2)
set(ls_mix_inc ${CMAKE_BINARY_DIR}/mixinc/SDL2)
file(MAKE_DIRECTORY ${ls_mix_inc})
if(NOT EXISTS ${ls_mix_inc}/SDL_mixer.h)
  file(CREATE_LINK ${MIX_SRC}/include/SDL_mixer.h ${ls_mix_inc}/SDL_mixer.h SYMBOLIC)
endif()
target_include_directories(ls_sdl2_mixer PUBLIC ${CMAKE_BINARY_DIR}/mixinc)
add_library(SDL2_mixer::SDL2_mixer ALIAS ls_sdl2_mixer)

# SQLite: the one-file amalgamation web-sources.sh generates from the source.
# One process and no threads; exclusive locking lets the write-ahead log run
# without shared memory.
set(sqlite_c ${TP}/sqlite3/amalgamation/sqlite3.c)
if(NOT EXISTS ${sqlite_c})
  message(FATAL_ERROR "web build: ${sqlite_c} is missing; run scripts/web-sources.sh ${TP}")
endif()
add_library(ls_sqlite3 STATIC ${sqlite_c})
target_include_directories(ls_sqlite3 PUBLIC ${TP}/sqlite3/amalgamation)
target_compile_definitions(ls_sqlite3 PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
target_compile_options(ls_sqlite3 PRIVATE ${ls_tp_flags})
add_library(SQLite::SQLite3 ALIAS ls_sqlite3)

# libmd: the SHA-256 the digests use on every target.
ls_web_find_source(MD_SRC libmd/libmd-*)
add_library(ls_md STATIC ${MD_SRC}/src/sha2.c)
# sha2.c wants the autoconf header; nothing in it is needed here.
file(WRITE ${CMAKE_BINARY_DIR}/mdconf/config.h "/* no configure for the web build */\n")
target_include_directories(ls_md PUBLIC ${MD_SRC}/include PRIVATE ${CMAKE_BINARY_DIR}/mdconf)
target_compile_options(ls_md PRIVATE ${ls_tp_flags})
add_library(LibMd::LibMd ALIAS ls_md)
