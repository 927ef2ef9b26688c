# The frame-of-play benchmark draws with the assembled game's pictures.
target_compile_definitions(play_frame_bench PRIVATE GAME_DIR="${GAME_DIR}")
target_include_directories(play_frame_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
