# Runs the end-to-end test of the in-play hot keys: a fresh copy of the game
# folder in English with two built-in stages (stage 1 with a recording) and
# stage 1 marked completed, then the driver's script and the checks of its
# output.
#   -DDRIVER -DLEVELC -DREPLAY -DGAME -DWORK -DWORDS=<w1|w2|..|>
#   -DSTAGE1 -DSTAGE2 -DRUNS1 -DSCRIPT -DOUTPUT=<re1@@re2..>
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shots)
file(COPY ${GAME}/ DESTINATION ${WORK}/game PATTERN "kelmoria" EXCLUDE PATTERN "Country.ini" EXCLUDE
     PATTERN "dKeys.cfg" EXCLUDE PATTERN "prefs.ini" EXCLUDE PATTERN "Played.Bin" EXCLUDE)
file(MAKE_DIRECTORY ${WORK}/game/Levels)
function(run_tool what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed")
  endif()
endfunction()
string(REPLACE "|" ";" words "${WORDS}")
foreach(word IN LISTS words)
  if(word STREQUAL "")
    continue()
  endif()
  run_tool("compiling stage 1" ${LEVELC} compile ${STAGE1} "${WORK}/game/Levels/${word}1")
  run_tool("compiling stage 2" ${LEVELC} compile ${STAGE2} "${WORK}/game/Levels/${word}2")
  run_tool("writing the replay" ${REPLAY} write ${RUNS1} "${WORK}/game/Levels/${word}1.SOL")
endforeach()
# Stage 1 completed, so the chooser opens stage 2 (printf from octal escapes:
# a CMake string cannot hold a NUL byte).
set(format "\\001")
foreach(n RANGE 2 70)
  string(APPEND format "\\000")
endforeach()
run_tool("writing Played.Bin" printf "${format}" OUTPUT_FILE ${WORK}/game/Played.Bin)
string(ASCII 1 english)
file(WRITE ${WORK}/game/Country.ini "${english}")

execute_process(COMMAND ${DRIVER} --game ${WORK}/game --out ${WORK}/shots --quiet ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 3)
  message(FATAL_ERROR "driver exit status ${status}, expected 3")
endif()
if(OUTPUT)
  expect_output("${out}" "${OUTPUT}")
endif()
