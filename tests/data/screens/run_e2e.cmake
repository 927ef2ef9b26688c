# Runs one end-to-end test of the front-end screens: a fresh copy of the game
# folder with the test stage installed as built-in stage 1 under every stage
# word and the language chosen in "Country.ini", then the driver's script,
# then the checks of its output and of the files the game wrote.
#   -DDRIVER -DLEVELC -DGAME -DWORK -DLANG=<1..4> -DWORDS=<w1|w2|..|> -DSTAGE
# (each word ends at its bar, so that a word's trailing space survives)
#   -DSCRIPT -DOUTPUT=<re1@@re2..> -DFILES=<name=hex@@..>
include(${CMAKE_CURRENT_LIST_DIR}/../../../tools/driver/expect_output.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shots)
file(COPY ${GAME}/ DESTINATION ${WORK}/game PATTERN "kelmoria" EXCLUDE PATTERN "Country.ini" EXCLUDE
     PATTERN "dKeys.cfg" EXCLUDE PATTERN "prefs.ini" EXCLUDE PATTERN "Played.Bin" EXCLUDE)
file(MAKE_DIRECTORY ${WORK}/game/Levels)
string(REPLACE "|" ";" words "${WORDS}")
foreach(word IN LISTS words)
  if(word STREQUAL "")
    continue()
  endif()
  execute_process(COMMAND ${LEVELC} compile ${STAGE} "${WORK}/game/Levels/${word}1" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the test stage did not compile")
  endif()
endforeach()
# One byte: the language number (written through a hex string to stay binary).
string(ASCII ${LANG} langbyte)
file(WRITE ${WORK}/game/Country.ini "${langbyte}")

execute_process(COMMAND ${DRIVER} --game ${WORK}/game --out ${WORK}/shots --quiet ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 3)
  message(FATAL_ERROR "driver exit status ${status}, expected 3")
endif()
if(OUTPUT)
  expect_output("${out}" "${OUTPUT}")
endif()
if(FILES)
  string(REPLACE "@@" ";" files "${FILES}")
  foreach(spec IN LISTS files)
    string(REPLACE "=" ";" spec "${spec}")
    list(GET spec 0 name)
    list(GET spec 1 hex)
    if(NOT EXISTS ${WORK}/game/${name})
      message(FATAL_ERROR "${name} was not written")
    endif()
    file(READ ${WORK}/game/${name} got HEX)
    if(NOT got STREQUAL hex)
      message(FATAL_ERROR "${name} holds ${got}, expected ${hex}")
    endif()
  endforeach()
endif()
