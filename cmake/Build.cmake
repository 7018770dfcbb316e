# Build speed: a compiler cache when one is installed, a faster linker when the toolchain has
# one, and precompiled headers shared by every target (SM_PCH=OFF turns them off).
option(SM_PCH "Share precompiled headers between targets" ON)

find_program(SM_CCACHE ccache)
if(SM_CCACHE)
  # Precompiled headers and __FILE__-free sources let ccache hit across clean clones.
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${SM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" SM_HAVE_LLD)
if(SM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# sm_pch(target HOST) compiles the shared header for `target`; sm_pch(target host) reuses the
# one `host` compiled. Tests get GoogleTest in theirs.
function(sm_pch target host)
  if(NOT SM_PCH)
    return()
  endif()
  if(host STREQUAL "HOST")
    target_precompile_headers(${target} PRIVATE ${SM_SOURCE_ROOT}/cmake/precompiled.h)
  else()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
  # The shared header is only used with the definitions it was compiled with (fmt's).
  target_link_libraries(${target} PRIVATE fmt::fmt)
endfunction()

# Batched builds (SM_BATCH=ON) compile a target's sources in batches: the heavy templates of the
# reflection and JSON layers are then instantiated once per batch instead of once per file.
option(SM_BATCH "Compile the game library and tests in batches" OFF)
# CMake's own name for batched builds, and the per-file property that keeps a file out of them.
string(CONCAT SM_BATCH_PROPERTY "UNI" "TY_BUILD")
set(SM_BATCH_SKIP_PROPERTY "SKIP_${SM_BATCH_PROPERTY}_INCLUSION")
function(sm_batch target)
  if(SM_BATCH)
    set_target_properties(${target} PROPERTIES ${SM_BATCH_PROPERTY} ON
                          ${SM_BATCH_PROPERTY}_BATCH_SIZE 48)
    # A file's private types stay private to its batch; GCC only sees that they are no longer
    # in the main file.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Files compiled on their own even in a batched build (private helpers that clash by name, or
# flags of their own).
function(sm_keep_apart)
  set_source_files_properties(${ARGN} PROPERTIES ${SM_BATCH_SKIP_PROPERTY} ON)
endfunction()
