# The reliability run is a program of its own (not a Google benchmark).
add_executable(kelmoria-reliability ${CMAKE_CURRENT_SOURCE_DIR}/reliability_run.cpp)
target_link_libraries(kelmoria-reliability PRIVATE kelmoria_game)
