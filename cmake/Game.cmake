# The game's own code: the folders of the game's layout, built into one library.
set(_sm_game_dirs core data art player market customers checkout ordering staff economy tasks
    conversation inventory ui audio ads bot)
set(_sm_game_srcs)
foreach(d ${_sm_game_dirs})
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
  list(APPEND _sm_game_srcs ${_s})
endforeach()
# The scene builders, which build on all of the above.
file(GLOB _sm_content_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.cpp)
list(APPEND _sm_game_srcs ${_sm_content_srcs})
add_library(sm_game STATIC ${_sm_game_srcs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(sm_game PUBLIC ${CMAKE_SOURCE_DIR})
sm_pch(sm_game sm_engine)
sm_batch(sm_game)
target_link_libraries(sm_game PUBLIC sm_engine sm_settings sm_physics sm_nav sm_services sm_scene)
# Every picture of the game is painted at boot; like the sound synthesis, its pixel loops stay
# optimised in debug and sanitizer builds, or each boot of the game in a test spends seconds on
# them. (A file with its own optimisation level cannot use the shared precompiled header.)
set_source_files_properties(${CMAKE_SOURCE_DIR}/art/Pictures.cpp
                            PROPERTIES COMPILE_OPTIONS "${SM_HOT_LOOP_OPTIONS}" SKIP_PRECOMPILE_HEADERS ON)
