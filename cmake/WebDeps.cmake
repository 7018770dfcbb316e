# The browser build's libraries: built for wasm from Debian's source packages by
# scripts/web-libs into a cache outside the clone (SM_WEB_PREFIX names a prefix built before).
# Each gets the imported target the desktop build finds, so the rest of the build is the same.
set(SM_WEB_PREFIX "" CACHE PATH "The wasm libraries (scripts/web-libs); empty: built or found now")
# Without a prefix given, the script is asked at every configure (a warm cache answers at once),
# so a changed recipe or package version reaches a build folder made before it. A folder whose
# configure once wrote the script's answer into SM_WEB_PREFIX asks again too.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-libs)
if(NOT DEFINED SM_WEB_PREFIX_FOUND AND SM_WEB_PREFIX MATCHES "/supermarket-web/emcc-")
  set(SM_WEB_PREFIX "" CACHE PATH "" FORCE)
endif()
if(SM_WEB_PREFIX)
  set(_prefix ${SM_WEB_PREFIX})
else()
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-libs
                  OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "scripts/web-libs failed")
  endif()
  string(STRIP "${_out}" _out)
  string(REGEX REPLACE ".*\n" "" _prefix "${_out}")
endif()
set(SM_WEB_PREFIX_FOUND "${_prefix}" CACHE INTERNAL "")
message(STATUS "wasm libraries: ${_prefix}")
set(_inc ${_prefix}/include)
set(_lib ${_prefix}/lib)

# Every emscripten link runs its JavaScript tools under node, which finds their modules here.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})

function(sm_web_lib name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_inc}")
  foreach(l ${ARGN})
    set_property(TARGET ${name} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${_lib}/lib${l}.a)
  endforeach()
endfunction()

sm_web_lib(nlohmann_json::nlohmann_json)
sm_web_lib(fmt::fmt)
# fmt from its headers alone: Debian's library is built for the host.
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
sm_web_lib(glm::glm)
sm_web_lib(PkgConfig::SQLITE3 sqlite3)
sm_web_lib(sm_web_bullet BulletAll)
set(BULLET_INCLUDE_DIRS ${_inc}/bullet)
set(BULLET_LIBRARIES sm_web_bullet)
set(RECAST_INCLUDE_DIR ${_inc})
set(RECAST_LIB ${_lib}/libRecast.a)
set(DETOUR_LIB ${_lib}/libDetour.a)
set(DETOUR_CROWD_LIB ${_lib}/libDetourCrowd.a)
set(STB_INCLUDE_DIR ${_inc})
# No threads in the browser build: what asks for them gets nothing to link (the code takes its
# thread-free paths there).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
if(SM_WINDOW)
  sm_web_lib(SDL2::SDL2 SDL2)
  set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${_inc}/SDL2)
  sm_web_lib(SDL2_mixer::SDL2_mixer SDL2_mixer)
  # Searched before emscripten's own SDL 1 headers (a system folder of its compiler).
  set_target_properties(SDL2::SDL2 SDL2_mixer::SDL2_mixer PROPERTIES IMPORTED_NO_SYSTEM ON)
  # WebGL 2 through emscripten's GLES 3 headers takes libepoxy's place.
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
endif()

# WebAssembly's own exceptions (the browsers of the last years and node run them): a call
# costs what it costs without exceptions. The JavaScript kind sent every call that might throw
# through a JavaScript trampoline and back, the most of what made the game slower here than
# natively (docs/web.md, "Figures"), and kept the optimiser from inlining across it. Its
# libc++ still has only the experimental coroutine header (platform/engine/Coroutine.h).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
# After the project's warnings: EM_ASM's $0, and a field only this compiler calls unused.
target_compile_options(sm_flags INTERFACE -Wno-dollar-in-identifier-extension
                       -Wno-unused-private-field)
add_link_options(-fwasm-exceptions)
