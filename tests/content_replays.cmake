# Every shipped replay is proved in the built game folder: the replay tool's
# check plays the stage from its recording, as the game does, and passes only
# when the player walks through the open exit door; built-in stages play on
# the hard difficulty, their own time on the clock. One test per replay, so
# that they run in parallel; one more runs the stage table's check that each
# built-in stage's replay leaves at least a fifth of its time.
file(GLOB SHIPPED_BUILTIN_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/builtin/*.runs)
file(GLOB SHIPPED_NAMED_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/*.runs)
foreach(runs ${SHIPPED_BUILTIN_REPLAYS})
  get_filename_component(n ${runs} NAME_WE)
  add_test(NAME replay_proof.stage_${n}
           COMMAND $<TARGET_FILE:kelmoria-replay> check --game ${GAME_DIR} --hard ${n}
                   "${GAME_DIR}/Levels/Stage ${n}")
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

# The proofs play on hard, so the hard clock must really run: a replay that
# stands still on stage 1 (30 s) dies in the frame its clock runs out.
add_test(NAME replay_check_hard_clock_runs_out
         COMMAND sh -c "printf 'idle 2000\\n' > hard_clock.runs &&
                        \"$1\" write hard_clock.runs hard_clock.SOL &&
                        \"$1\" check --game \"$2\" --hard 1 --trace --frames 1801 \"$2/Levels/Stage 1\" hard_clock.SOL"
                 sh $<TARGET_FILE:kelmoria-replay> ${GAME_DIR}
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(replay_check_hard_clock_runs_out PROPERTIES
                     PASS_REGULAR_EXPRESSION "\n1800 [0-9]+ [0-9]+ 0,0 0 [^\n]*\n1801 [0-9]+ [0-9]+ 0,0 16 ")

# Pictures of every room and of frames of play, from the check.
add_test(NAME replay_check_shots
         COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:kelmoria-replay> -DGAME=${GAME_DIR}
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/replay-shots -P ${CMAKE_SOURCE_DIR}/tests/e2e/run_replay_shots.cmake)
