# Runs the end-to-end test of the in-play hot keys: a fresh copy of the game
# folder in English with two built-in stages (stage 1 with a recording) and
# stage 1 marked completed, then the driver's script and the checks of its
# output.
#   -DDRIVER -DLEVELC -DREPLAY -DGAME -DWORK -DWORDS=<w1|w2|..|>
#   -DSTAGE1 -DSTAGE2 -DRUNS1 -DSCRIPT -DOUTPUT=<re1@@re2..>
include(${CMAKE_CURRENT_LIST_DIR}/driver_run.cmake)
fresh_game_copy()
file(MAKE_DIRECTORY ${WORK}/game/Levels)
string(REPLACE "|" ";" words "${WORDS}")
foreach(word IN LISTS words)
  if(word STREQUAL "")
    continue()
  endif()
  must_run("compiling stage 1 failed" ${LEVELC} compile ${STAGE1} "${WORK}/game/Levels/${word}1")
  must_run("compiling stage 2 failed" ${LEVELC} compile ${STAGE2} "${WORK}/game/Levels/${word}2")
  must_run("writing the replay failed" ${REPLAY} write ${RUNS1} "${WORK}/game/Levels/${word}1.SOL")
endforeach()
# Stage 1 completed, so the chooser opens stage 2 (printf from octal escapes:
# a CMake string cannot hold a NUL byte).
set(format "\\001")
foreach(n RANGE 2 70)
  string(APPEND format "\\000")
endforeach()
must_run("writing Played.Bin failed" printf "${format}" OUTPUT_FILE ${WORK}/game/Played.Bin)
write_language(1)

run_driver(${SCRIPT})
if(OUTPUT)
  expect_output("${driver_output}" "${OUTPUT}")
endif()
