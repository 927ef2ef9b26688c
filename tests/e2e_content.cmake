# End to end through the headless driver with the stages the game ships, in a
# fresh copy of the game folder: the tutorial series from the title plays
# tutorials 1 to 11 from their replays, one after the other, and returns to
# the title; a new game on stage 1, switched to its replay with key 8,
# completes the stage and "Played.Bin" marks it; with every stage completed
# the level chooser shows all seventy marked, and the finale's replay ends on
# the title menu. The frames at which the
# runs press their keys come from the replay check of each stage.
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/replay/replay.cpp content_has_check REGEX "\"check\"")
if(NOT content_has_check)
  return()
endif()
add_test(NAME e2e_content_tutorial_series_and_stage_1
         COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:kelmoria-driver> -DREPLAY=$<TARGET_FILE:kelmoria-replay>
                 -DGAME=${GAME_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e-content
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_content.cmake)
