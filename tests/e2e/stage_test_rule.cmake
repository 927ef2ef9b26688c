# kelmoria_stage_test(<name> <work> <stage> [LANG <n>] [TEXT <script text>]
#                     [LINES <script line>...] [OUTPUT <regex>...] [FILES <name=hex>...]
#                     [NAMES <name>...] [STAGES <n>...] [PLAYED <n>...])
# Runs tests/e2e/run_screens.cmake in <work>: the test stage <stage> installed
# as the built-in stages STAGES (default 1) under every stage word and as the
# further NAMES, the language LANG (default 1), the stages PLAYED marked
# completed, then the driver's script (TEXT followed by the LINES), the
# regexes its output must match and the files the game must have written.
function(kelmoria_stage_test name work stage)
  cmake_parse_arguments(T "" "LANG;TEXT" "LINES;OUTPUT;FILES;NAMES;STAGES;PLAYED" ${ARGN})
  if(NOT T_LANG)
    set(T_LANG 1)
  endif()
  if(NOT T_STAGES)
    set(T_STAGES 1)
  endif()
  set(script ${work}.script)
  set(text "${T_TEXT}")
  foreach(line IN LISTS T_LINES)
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${script} "${text}")
  get_property(words GLOBAL PROPERTY KELMORIA_STAGE_WORDS)
  string(REPLACE ";" "|" words "${words}")
  foreach(list IN ITEMS OUTPUT FILES NAMES STAGES PLAYED)
    string(REPLACE ";" "@@" T_${list} "${T_${list}}")
  endforeach()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:kelmoria-driver> -DLEVELC=$<TARGET_FILE:kelmoria-levelc>
                   -DGAME=${GAME_DIR} -DWORK=${work} -DLANG=${T_LANG} "-DWORDS=${words}|" -DSTAGE=${stage}
                   -DSCRIPT=${script} -DOUTPUT=${T_OUTPUT} -DFILES=${T_FILES} -DNAMES=${T_NAMES}
                   -DSTAGES=${T_STAGES} -DPLAYED=${T_PLAYED} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_screens.cmake)
endfunction()
