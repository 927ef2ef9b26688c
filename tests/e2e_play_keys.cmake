# End-to-end run of the in-play hot keys through the headless driver
# (tests/e2e/run_play_keys.cmake), in English: help card, pause, map screen,
# minimap on both sides, music and effects, the replay key both ways and
# giving up. The frames are saved in build/e2e-play/play_keys/shots for a look.
get_property(PLAY_STAGE_WORDS GLOBAL PROPERTY KELMORIA_STAGE_WORDS)
string(REPLACE ";" "|" PLAY_STAGE_WORDS "${PLAY_STAGE_WORDS}")
set(play_data ${CMAKE_CURRENT_SOURCE_DIR}/data/play)
add_test(NAME e2e_play_keys
         COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:kelmoria-driver> -DLEVELC=$<TARGET_FILE:kelmoria-levelc>
                 -DREPLAY=$<TARGET_FILE:kelmoria-replay> -DGAME=${GAME_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e-play/play_keys
                 "-DWORDS=${PLAY_STAGE_WORDS}|" -DSTAGE1=${play_data}/left_start.stage
                 -DSTAGE2=${play_data}/right_start.stage -DRUNS1=${play_data}/keys.runs -DSCRIPT=${play_data}/keys.script
                 "-DOUTPUT=frame [0-9]+: Player.Lives=2\n.*frame [0-9]+: Player.Lives=2\n.*frame [0-9]+: Player.Lives=1\n"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_play_keys.cmake)
