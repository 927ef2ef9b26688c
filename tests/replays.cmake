# Every shipped replay is proved in the built game folder: the replay tool's
# check plays the stage from its recording, as the game does, and passes only
# when the player walks through the open exit door. One test per replay, so
# that they run in parallel. Until the replay tool has its check command
# there is nothing to run them with.
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/replay/replay.cpp replay_has_check REGEX "\"check\"")
if(NOT replay_has_check)
  return()
endif()
file(GLOB SHIPPED_BUILTIN_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/builtin/*.runs)
file(GLOB SHIPPED_NAMED_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/stages/*.runs)
get_property(replay_words GLOBAL PROPERTY KELMORIA_STAGE_WORDS)
list(GET replay_words 0 replay_word)
foreach(runs ${SHIPPED_BUILTIN_REPLAYS})
  get_filename_component(n ${runs} NAME_WE)
  add_test(NAME replay_proof.stage_${n}
           COMMAND $<TARGET_FILE:kelmoria-replay> check --game ${GAME_DIR} "${replay_word}${n}")
endforeach()
foreach(runs ${SHIPPED_NAMED_REPLAYS})
  get_filename_component(name ${runs} NAME_WE)
  add_test(NAME replay_proof.${name} COMMAND $<TARGET_FILE:kelmoria-replay> check --game ${GAME_DIR} ${name})
endforeach()
