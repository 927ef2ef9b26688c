# The level editor end to end through the headless driver (see
# tests/e2e/run_editor.cmake); the frames it saves are in
# build/e2e-editor/<test>/shots.
set(work ${CMAKE_BINARY_DIR}/e2e-editor/e2e_editor_build_save_load_play)
add_test(NAME e2e_editor_build_save_load_play
         COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:kelmoria-driver> -DLEVELC=$<TARGET_FILE:kelmoria-levelc>
                 -DREPLAY=$<TARGET_FILE:kelmoria-replay>
                 -DGAME=${GAME_DIR} -DWORK=${work}
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/data/editor/build_and_play.script
                 -DSTAGE=${CMAKE_CURRENT_SOURCE_DIR}/data/editor/built.stage
                 -DSAVED=Built@@Again -DWRITTEN=Play1 -DRUNS=PLAY1.SOL
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_editor.cmake)
