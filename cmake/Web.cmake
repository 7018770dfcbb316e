# The browser build's programs: `supermarket` (supermarket.js, .wasm and .data, loaded by the
# page in app/web/) and `supermarket-node` (supermarket-node.js: the headless game under node,
# on the machine's own files, with the native binary's options).
set(_sm_web_common
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB)

target_link_options(supermarket PRIVATE ${_sm_web_common}
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\",\"IDBFS\",\"callMain\",\"addRunDependency\",\"removeRunDependency\"]"
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/shell.js"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/web"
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
# The page and its files beside the program (copied again when one changes).
file(GLOB _sm_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/*)
set(_sm_page_out)
foreach(f ${_sm_page} ${CMAKE_SOURCE_DIR}/assets/web/icon.svg)
  get_filename_component(_name ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${_name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${f} ${CMAKE_BINARY_DIR}/${_name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND _sm_page_out ${CMAKE_BINARY_DIR}/${_name})
endforeach()
# The home-screen icons in the sizes phones ask for, drawn from the authored pictures in
# assets/web (the page's own, not packed with the game's data).
find_program(SM_RSVG_CONVERT rsvg-convert REQUIRED)
set(_sm_icons)
foreach(icon icon:192 icon:512 icon-maskable:192 icon-maskable:512)
  string(REPLACE ":" ";" icon ${icon})
  list(GET icon 0 name)
  list(GET icon 1 size)
  set(_out ${CMAKE_BINARY_DIR}/${name}-${size}.png)
  add_custom_command(OUTPUT ${_out}
                     COMMAND ${SM_RSVG_CONVERT} -w ${size} -h ${size} -o ${_out}
                             ${CMAKE_SOURCE_DIR}/assets/web/${name}.svg
                     DEPENDS ${CMAKE_SOURCE_DIR}/assets/web/${name}.svg VERBATIM)
  list(APPEND _sm_icons ${_out})
endforeach()
add_custom_target(sm_web_page DEPENDS ${_sm_page_out} ${_sm_icons})
add_dependencies(supermarket sm_web_page)

add_executable(supermarket-node ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/Options.cpp)
target_include_directories(supermarket-node PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(supermarket-node PRIVATE sm_game)
sm_pch(supermarket-node sm_engine)
target_link_options(supermarket-node PRIVATE ${_sm_web_common}
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/node.js")
set_property(TARGET supermarket-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/node.js)
