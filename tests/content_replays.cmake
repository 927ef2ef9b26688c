# Every shipped replay is proved in the built game folder: the replay tool's
# check plays the stage from its recording, as the game does, and passes only
# when the player walks through the open exit door. One test per replay, so
# that they run in parallel; one more runs the stage table's check that each
# built-in stage's replay leaves at least a fifth of its time.
file(GLOB SHIPPED_BUILTIN_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/builtin/*.runs)
file(GLOB SHIPPED_NAMED_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/*.runs)
foreach(runs ${SHIPPED_BUILTIN_REPLAYS})
  get_filename_component(n ${runs} NAME_WE)
  add_test(NAME replay_proof.stage_${n}
           COMMAND $<TARGET_FILE:kelmoria-replay> check --game ${GAME_DIR} "${GAME_DIR}/Levels/Stage ${n}")
endforeach()
foreach(runs ${SHIPPED_NAMED_REPLAYS})
  get_filename_component(name ${runs} NAME_WE)
  string(TOUPPER ${name} upper)
  add_test(NAME replay_proof.${name}
           COMMAND $<TARGET_FILE:kelmoria-replay> check --game ${GAME_DIR} ${GAME_DIR}/Levels/${name}
                   ${GAME_DIR}/Levels/${upper}.SOL)
endforeach()
add_test(NAME replay_proof.time_left
         COMMAND kelmoria-stagetable ${CMAKE_SOURCE_DIR}/content/stages $<TARGET_FILE:kelmoria-replay> ${GAME_DIR})
