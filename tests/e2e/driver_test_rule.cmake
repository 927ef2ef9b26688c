# kelmoria_driver_test(<name> [PROBE] [STATUS <n>] [GAME <dir>] [PNGS <file>...]
#                      [OUTPUT <regex>...] [SCRIPT <file>] [LINES <script line>...])
# Runs kelmoria-driver headless with a script and checks its exit status
# (default 3, stopped at the script's stop frame; "0|3" accepts either), that each PNG named was
# written as a PNG file, and that the output (stdout and stderr) matches
# every regex. GAME defaults to the assembled game folder; the real game runs in
# a private copy of it, so it never writes into the shipped folder.

function(kelmoria_driver_test name)
  cmake_parse_arguments(T "PROBE" "STATUS;GAME;SCRIPT" "PNGS;OUTPUT;LINES" ${ARGN})
  if(NOT DEFINED T_STATUS)
    set(T_STATUS 3)
  endif()
  if(NOT DEFINED T_GAME)
    set(T_GAME ${GAME_DIR})
  endif()
  set(work ${CMAKE_BINARY_DIR}/driver-tests/${name})
  set(script ${work}.script)
  set(text "")
  if(T_SCRIPT)
    file(READ ${T_SCRIPT} text)
  endif()
  foreach(line IN LISTS T_LINES)
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${script} "${text}")
  set(flags "")
  if(T_PROBE)
    set(flags "--probe")
  endif()
  string(REPLACE ";" "|" pngs "${T_PNGS}")
  string(REPLACE ";" "@@" output "${T_OUTPUT}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:kelmoria-driver> -DGAME=${T_GAME} -DWORK=${work}
                   -DSCRIPT=${script} -DFLAGS=${flags} -DSTATUS=${T_STATUS} -DPNGS=${pngs} -DOUTPUT=${output}
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_driver_test.cmake)
endfunction()
