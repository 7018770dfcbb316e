# Project-wide compile flags, applied through an interface target.
add_library(sm_flags INTERFACE)
target_compile_options(sm_flags INTERFACE -Wall -Wextra -Wpedantic)
# Every multiply and add rounds on its own in every build: a compiler may otherwise fuse a*b+c
# into one rounding where it folds constants or has an FMA instruction, and the same recording
# would play out differently on the desktop and in the browser. Bullet and Recast are built
# the same way (Debian's packages on the desktop, scripts/web-libs for the browser).
target_compile_options(sm_flags INTERFACE -ffp-contract=off)
# The trigonometry is the game's own (platform/engine/FloatMath.cpp): every call goes to it,
# none is worked out by the compiler with its own host's library.
foreach(f sinf cosf sincosf tanf asinf acosf atanf atan2f hypotf)
  target_compile_options(sm_flags INTERFACE -fno-builtin-${f})
endforeach()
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
