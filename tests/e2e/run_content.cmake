# Runs e2e_content_tutorial_series_and_stage_1 (see tests/e2e_content.cmake).
#   -DDRIVER -DREPLAY -DGAME -DWORK
include(${CMAKE_CURRENT_LIST_DIR}/driver_run.cmake)
fresh_game_copy()
write_language(1)  # the first language, whose stage word is "Stage "

# The frame of play at which the replay of a stage has completed it.
function(completion_frame level replay out)
  execute_process(COMMAND ${REPLAY} check --game ${GAME} ${level} ${replay}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT report MATCHES "^completed at frame ([0-9]+)")
    message(FATAL_ERROR "${level}: its replay does not complete it: ${report}${err}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The tutorial series. The title menu is up by frame 300: two steps down to
# the tutorials, the chooser's button 1, the intro's Return; tutorial 1's
# first frame of play is the frame of that Return (327). Each later intro is
# started with the jump key ten frames after the tutorial before has ended,
# and its first frame of play is that frame.
set(script "300 key Down\n301 key Down\n302 key Return\n312 mouse 56 70\n317 click\n327 key Return\n")
math(EXPR start "327 - 1")
foreach(n RANGE 1 11)
  string(TOUPPER "Tut${n}" upper)
  completion_frame(${GAME}/Levels/Tut${n} ${GAME}/Levels/${upper}.SOL frames)
  math(EXPR first "${start} + 1")
  math(EXPR end "${start} + ${frames}")
  string(APPEND script "${first} expect TutNo ${n}\n${first} expect DemoMode 1\n${first} shot tut${n}.png\n")
  if(n LESS 11)
    math(EXPR next "${end} + 10")
    string(APPEND script "${next} key Space\n")
    math(EXPR start "${next} - 1")
  endif()
endforeach()
math(EXPR after "${end} + 5")
string(APPEND script "${after} expect Game.State 31\n${after} expect Tutorial 0\n${after} shot title.png\n${after} stop\n")
file(WRITE ${WORK}/series.script "${script}")
run_driver(${WORK}/series.script "tutorial series")

# A new game: stage 1 from the level chooser, its intro, a few frames of live
# play, then key 8 (virtual key 56): the stage starts again with its replay;
# its intro's Return at frame 360 is its first frame of play. The frame in
# which the exit sequence ends leaves replay mode and writes "Played.Bin";
# the intro of stage 2 follows.
completion_frame("${GAME}/Levels/Stage 1" "${GAME}/Levels/Stage 1.SOL" frames)
math(EXPR end "360 - 1 + ${frames}")
math(EXPR after "${end} + 5")
file(WRITE ${WORK}/stage1.script
     "299 expect Game.State 31\n300 key Return\n310 click 1 40 70\n320 key Return\n340 expect Game.Stage 1\n"
     "345 key 56\n350 expect DemoMode 1\n360 key Return\n361 expect DemoMode 1\n361 expect Game.Stage 1\n"
     "${end} expect DemoMode 0\n${end} expect Game.Stage 1\n${after} shot next.png\n"
     "${after} stop\n")
file(REMOVE ${WORK}/game/Played.Bin)
run_driver(${WORK}/stage1.script "stage 1 from its replay")
if(NOT EXISTS ${WORK}/game/Played.Bin)
  message(FATAL_ERROR "Played.Bin was not written")
endif()
file(READ ${WORK}/game/Played.Bin played HEX)
string(REPEAT "00" 69 rest)
if(NOT played STREQUAL "01${rest}")
  message(FATAL_ERROR "Played.Bin holds ${played}, expected stage 1 marked and nothing else")
endif()

# Every stage completed: the level chooser shows all seventy with their
# badges; stage 70 (open, as every stage is) switched to its replay with
# key 8 completes the finale, and the game returns to the title menu.
set(level70 "${GAME}/Levels/Stage 70")
completion_frame("${level70}" "${level70}.SOL" frames)
math(EXPR end "360 - 1 + ${frames}")
math(EXPR after "${end} + 30")
string(ASCII 1 done)
string(REPEAT "${done}" 70 allbytes)
file(WRITE ${WORK}/game/Played.Bin "${allbytes}")
file(WRITE ${WORK}/finale.script
     "299 expect Game.State 31\n300 key Return\n308 mouse 715 520\n309 shot chooser-all.png\n310 click 1 715 520\n"
     "320 key Return\n340 expect Game.Stage 70\n345 key 56\n350 expect DemoMode 1\n360 key Return\n"
     "361 expect DemoMode 1\n361 expect Game.Stage 70\n${end} expect DemoMode 0\n${after} expect Game.State 31\n"
     "${after} shot after-finale.png\n${after} stop\n")
run_driver(${WORK}/finale.script "the finale from its replay")
# Completing stage n stores n: the last byte becomes 70 (hex 46).
file(READ ${WORK}/game/Played.Bin played HEX)
string(REPEAT "01" 69 before)
if(NOT played STREQUAL "${before}46")
  message(FATAL_ERROR "Played.Bin holds ${played} after the finale, expected every stage marked")
endif()
