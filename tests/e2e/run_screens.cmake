# Runs one end-to-end test of the front-end screens: a fresh copy of the game
# folder with the test stage installed as the built-in stages STAGES under
# every stage word and the language chosen in "Country.ini", then the driver's script,
# then the checks of its output and of the files the game wrote.
#   -DDRIVER -DLEVELC -DGAME -DWORK -DLANG=<1..4> -DWORDS=<w1|w2|..|> -DSTAGE -DSTAGES=<n1@@n2..>
# (each word ends at its bar, so that a word's trailing space survives)
#   -DSCRIPT -DOUTPUT=<re1@@re2..> -DFILES=<name=hex@@..>
#   -DNAMES=<n1@@n2..>: further names in Levels that the test stage is compiled as
#   -DPLAYED=<s1@@s2..>: the built-in stages that "Played.Bin" marks completed
include(${CMAKE_CURRENT_LIST_DIR}/driver_run.cmake)
# The shipped replays stay behind: the runs play the test stage live.
fresh_game_copy("*.SOL")
file(MAKE_DIRECTORY ${WORK}/game/Levels)
# The test stage compiled into Levels as `name`; `failure` is the message
# when the compiler refuses.
function(compile_test_stage name failure)
  must_run("${failure}" ${LEVELC} compile ${STAGE} "${WORK}/game/Levels/${name}")
endfunction()
string(REPLACE "|" ";" words "${WORDS}")
string(REPLACE "@@" ";" stages "${STAGES}")
foreach(word IN LISTS words)
  if(word STREQUAL "")
    continue()
  endif()
  foreach(n IN LISTS stages)
    compile_test_stage("${word}${n}" "the test stage did not compile")
  endforeach()
endforeach()
string(REPLACE "@@" ";" names "${NAMES}")
foreach(name IN LISTS names)
  compile_test_stage("${name}" "the test stage did not compile as ${name}")
endforeach()
if(PLAYED)
  # 70 bytes, byte n - 1 holding n for each completed stage n, written by
  # printf from octal escapes (a CMake string cannot hold a NUL byte).
  string(REPLACE "@@" ";" played "${PLAYED}")
  set(format "")
  foreach(n RANGE 1 70)
    list(FIND played ${n} at)
    set(byte 0)
    if(NOT at EQUAL -1)
      set(byte ${n})
    endif()
    math(EXPR d2 "${byte} / 64")
    math(EXPR d1 "${byte} / 8 % 8")
    math(EXPR d0 "${byte} % 8")
    string(APPEND format "\\${d2}${d1}${d0}")
  endforeach()
  must_run("Played.Bin was not written" printf "${format}" OUTPUT_FILE ${WORK}/game/Played.Bin)
endif()
write_language(${LANG})

run_driver(${SCRIPT})
if(OUTPUT)
  expect_output("${driver_output}" "${OUTPUT}")
endif()
if(FILES)
  string(REPLACE "@@" ";" files "${FILES}")
  foreach(expected_file IN LISTS files)
    string(REPLACE "=" ";" expected_file "${expected_file}")
    list(GET expected_file 0 name)
    list(GET expected_file 1 hex)
    if(NOT EXISTS ${WORK}/game/${name})
      message(FATAL_ERROR "${name} was not written")
    endif()
    file(READ ${WORK}/game/${name} got HEX)
    if(NOT got STREQUAL hex)
      message(FATAL_ERROR "${name} holds ${got}, expected ${hex}")
    endif()
  endforeach()
endif()
