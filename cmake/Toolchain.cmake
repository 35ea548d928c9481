# Every test executable links the whole game; lld does that several times
# faster than the default linker, so it is used wherever the toolchain has it
# (the browser build has its own linker).
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld LS_HAVE_LLD)
  if(LS_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Line tables are all a backtrace needs; full debug info adds a fifth to a
# half to each file's compile time and fills the disk. CI builds with it on.
option(LS_LINE_TABLES_ONLY "Debug info: line tables only (-g1)" OFF)
if(LS_LINE_TABLES_ONLY)
  add_compile_options(-g1)
endif()
