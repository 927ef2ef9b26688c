# The stage compiler and the replay tool, run as the content build and
# authors run them: every example stage and a list of runs survive a trip
# through their text forms.
add_test(NAME StageTools.LevelcRoundTrip
  COMMAND ${CMAKE_COMMAND}
    -DLEVELC=$<TARGET_FILE:kelmoria-levelc> -DREPLAY=$<TARGET_FILE:kelmoria-replay>
    -DSTAGES=${CMAKE_SOURCE_DIR}/content/stages
    -DRUNS=${CMAKE_CURRENT_SOURCE_DIR}/data/stage/route.runs
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/stage_tools
    -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_stage_tools.cmake)
