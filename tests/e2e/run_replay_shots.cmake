# Runs replay_check_shots (see tests/content_replays.cmake): the check's
# pictures of a stage of four rooms and of two frames of its replay, and the
# same outcome line as a check without pictures: drawing never changes play.
#   -DREPLAY -DGAME -DWORK
file(REMOVE_RECURSE ${WORK})
set(level "${GAME}/Levels/Stage 14")
execute_process(COMMAND ${REPLAY} check --game ${GAME} --hard 14 ${level}
                RESULT_VARIABLE rc OUTPUT_VARIABLE plain)
execute_process(COMMAND ${REPLAY} check --game ${GAME} --hard 14 --shots ${WORK} --at 1,400 ${level}
                RESULT_VARIABLE rc2 OUTPUT_VARIABLE drawn ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT plain STREQUAL drawn)
  message(FATAL_ERROR "with pictures (${rc2}): ${drawn}${err}\nwithout (${rc}): ${plain}")
endif()
file(GLOB rooms RELATIVE ${WORK} ${WORK}/room-*.png)
list(SORT rooms)
if(NOT rooms STREQUAL "room-0-0.png;room-0-1.png;room-1-0.png;room-1-1.png")
  message(FATAL_ERROR "room pictures: ${rooms}")
endif()
foreach(f frame-1.png frame-400.png)
  if(NOT EXISTS ${WORK}/${f})
    message(FATAL_ERROR "no ${f}")
  endif()
endforeach()
# A frame list that is not one, and frames without a folder, are refused.
foreach(args "--shots;${WORK};--at;1,x" "--at;5")
  execute_process(COMMAND ${REPLAY} check --game ${GAME} ${args} ${level} RESULT_VARIABLE bad ERROR_QUIET)
  if(NOT bad EQUAL 2)
    message(FATAL_ERROR "check ${args}: exit ${bad}, expected 2 (usage)")
  endif()
endforeach()
