# Runs the two starts of e2e_shell_starts_and_title_menu (see tests/e2e_shell.cmake).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game ${WORK}/shots)
# The shipped files only: none of the files a run writes.
file(GLOB entries ${GAME}/*)
foreach(e IN LISTS entries)
  get_filename_component(name ${e} NAME)
  string(TOLOWER ${name} lower)
  if(NOT lower MATCHES "^(prefs.ini|country.ini|dkeys.cfg|played.bin|playerlevels)$")
    file(COPY ${e} DESTINATION ${WORK}/game)
  endif()
endforeach()

function(run_driver label script want)
  execute_process(COMMAND ${DRIVER} --game ${WORK}/game --out ${WORK}/shots ${script}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${label}:\n${out}${err}")
  if(NOT "${status}" STREQUAL "${want}")
    message(FATAL_ERROR "${label}: driver exit status ${status}, expected ${want}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_byte file value)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} was not written")
  endif()
  file(READ ${file} hex HEX)
  if(NOT hex STREQUAL "${value}")
    message(FATAL_ERROR "${file} holds ${hex}, expected ${value}")
  endif()
endfunction()

# First start: the picker (language still 0 after its first frame), Return
# chooses English, start-up reaches the title menu.
run_driver("first start" ${DATA}/first_start.script 3)
expect_byte(${WORK}/game/Country.ini "01")
expect_byte(${WORK}/game/prefs.ini "00")
if(NOT IS_DIRECTORY ${WORK}/game/PlayerLevels)
  message(FATAL_ERROR "PlayerLevels was not created")
endif()
foreach(png picker logo loading title quit)
  file(READ ${WORK}/shots/${png}.png head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png}.png was not saved")
  endif()
endforeach()

# Second start: no picker; on the title the quit dialog answered yes ends the
# program with status 0.
run_driver("second start" ${DATA}/second_start.script 0)
if(NOT output MATCHES "the game ended with status 0")
  message(FATAL_ERROR "the game did not end through the quit dialog")
endif()
expect_byte(${WORK}/game/Country.ini "01")

# A third start: the title menu's keys, pointer and entries.
run_driver("title menu" ${DATA}/title_menu.script 3)
