# Project-wide compile flags, applied through an interface target.
add_library(sm_flags INTERFACE)
target_compile_options(sm_flags INTERFACE -Wall -Wextra -Wpedantic)
if(SM_WERROR)
  target_compile_options(sm_flags INTERFACE -Werror)
endif()
if(SM_SANITIZE)
  target_compile_options(sm_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(sm_flags INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz harnesses need the code they drive instrumented for coverage (clang's libFuzzer).
if(SM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SM_FUZZ needs clang (libFuzzer)")
  endif()
  target_compile_options(sm_flags INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(sm_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
# The boot's pure number loops (sound synthesis, picture painting) stay optimised in every build,
# and in sanitizer builds go unchecked: each boot of the game in a test would otherwise spend
# most of its time in them. They read and write only their own buffers.
set(SM_HOT_LOOP_OPTIONS -O2)
if(SM_SANITIZE)
  list(APPEND SM_HOT_LOOP_OPTIONS -fno-sanitize=address,undefined)
endif()
