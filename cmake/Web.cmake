# The browser build's programs: `supermarket` (supermarket.js, .wasm and .data, loaded by the
# page in app/web/) and `supermarket-node` (supermarket-node.js: the headless game under node,
# on the machine's own files, with the native binary's options).
set(_sm_web_common
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB -fexceptions)

target_link_options(supermarket PRIVATE ${_sm_web_common}
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\",\"IDBFS\",\"callMain\",\"addRunDependency\",\"removeRunDependency\"]"
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/shell.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
# The fonts where the renderer looks for them on a Debian desktop.
foreach(f DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(_f /usr/share/fonts/truetype/dejavu/${f})
  target_link_options(supermarket PRIVATE "SHELL:--preload-file ${_f}@${_f}")
endforeach()
# SDL's audio and callbacks need these from emscripten's JavaScript library (given in a file:
# the build tool would mangle their dollar signs).
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set_property(TARGET supermarket APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/shell.js)
# The page and its files beside the program.
file(GLOB _sm_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/*)
add_custom_command(TARGET supermarket POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${_sm_page} ${CMAKE_BINARY_DIR}/)

add_executable(supermarket-node ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/Options.cpp)
target_include_directories(supermarket-node PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(supermarket-node PRIVATE sm_game)
sm_pch(supermarket-node sm_engine)
target_link_options(supermarket-node PRIVATE ${_sm_web_common}
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/node.js")
set_property(TARGET supermarket-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/node.js)
