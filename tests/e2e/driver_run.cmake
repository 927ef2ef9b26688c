# Included by the scripts that run the driver on a copy of the game folder
# (cmake -P); they set GAME, WORK and DRIVER.
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)

# A fresh WORK with an empty shots folder and a copy of GAME in WORK/game,
# without the game itself and the files a run writes; each further argument
# is one more file pattern left behind.
function(fresh_game_copy)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/shots)
  set(excludes "")
  foreach(pattern IN ITEMS "kelmoria" "Country.ini" "dKeys.cfg" "prefs.ini" "Played.Bin" ${ARGN})
    list(APPEND excludes PATTERN "${pattern}" EXCLUDE)
  endforeach()
  file(COPY ${GAME}/ DESTINATION ${WORK}/game ${excludes})
endfunction()

# "Country.ini" of the copy: one byte, the language number (written through
# string(ASCII) to stay binary).
function(write_language number)
  string(ASCII ${number} langbyte)
  file(WRITE ${WORK}/game/Country.ini "${langbyte}")
endfunction()

# must_run(<failure> <command>...): runs the command and fails with the
# message unless it succeeds.
function(must_run failure)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${failure}")
  endif()
endfunction()

# run_driver(<script> [<label>]): runs the driver's script on the copy and
# prints what it wrote (under the label, if given); fails unless the driver
# ends with status 3, the script's stop with every check passed. Sets
# `driver_output` to what the driver wrote on its standard output.
function(run_driver script)
  execute_process(COMMAND ${DRIVER} --game ${WORK}/game --out ${WORK}/shots --quiet ${script}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(prefix "")
  if(ARGC GREATER 1)
    set(prefix "${ARGV1}: ")
    message("${ARGV1}:\n${out}${err}")
  else()
    message("${out}${err}")
  endif()
  if(NOT status EQUAL 3)
    message(FATAL_ERROR "${prefix}driver exit status ${status}, expected 3 (a check failed or the run ended early)")
  endif()
  set(driver_output "${out}" PARENT_SCOPE)
endfunction()
