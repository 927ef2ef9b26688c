# Runs the level editor end to end: a fresh copy of the game folder, the
# driver's script (which builds a stage with every tool, saves, leaves,
# loads, saves again, deletes rooms and test-plays a small stage), then the
# files the editor wrote compared byte for byte with the same stage written
# as a stage source and compiled by the level compiler.
#   -DDRIVER -DLEVELC -DREPLAY -DGAME -DWORK -DSCRIPT -DSTAGE -DSAVED=<n1@@n2..> -DWRITTEN=<n1@@..>
#   -DRUNS=<replay files that must read as a walk to the right>
include(${CMAKE_CURRENT_LIST_DIR}/driver_run.cmake)
fresh_game_copy("PlayerLevels")
# English, chosen before the run so that no flag picker shows.
write_language(1)

run_driver(${SCRIPT})

must_run("the expected stage did not compile" ${LEVELC} compile ${STAGE} ${WORK}/expected)
file(READ ${WORK}/expected want HEX)
string(REPLACE "@@" ";" saved "${SAVED}")
foreach(name IN LISTS saved)
  set(path ${WORK}/game/PlayerLevels/${name})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "the editor wrote no file ${name}")
  endif()
  file(READ ${path} got HEX)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${name} differs from the compiled stage source:\n${got}\n${want}")
  endif()
endforeach()
string(REPLACE "@@" ";" written "${WRITTEN}")
foreach(name IN LISTS written)
  if(NOT EXISTS ${WORK}/game/PlayerLevels/${name})
    message(FATAL_ERROR "${name} was not written beside the stages")
  endif()
endforeach()
string(REPLACE "@@" ";" runs "${RUNS}")
foreach(name IN LISTS runs)
  execute_process(COMMAND ${REPLAY} print ${WORK}/game/PlayerLevels/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE text)
  if(NOT rc EQUAL 0 OR NOT text MATCHES "\nright [0-9]+")
    message(FATAL_ERROR "${name} is no replay of the walk to the door:\n${text}")
  endif()
  message("${name}:\n${text}")
endforeach()
