# The game's text files: Lang.txt and quit.txt of each language folder, and
# keys.cfg beside the program, converted from the UTF-8 sources in content/lang/
# and checked against the line table by textgen (a broken limit fails the build).
set(TEXT_SRC ${CMAKE_CURRENT_SOURCE_DIR}/lang)
set(TEXT_OUTPUTS ${GAME_DIR}/keys.cfg)
set(TEXT_COMMANDS
  COMMAND $<TARGET_FILE:textgen> keys ${TEXT_SRC}/keys.txt ${GAME_DIR}/keys.cfg)
set(TEXT_SOURCES ${TEXT_SRC}/lines.txt ${TEXT_SRC}/quit.txt ${TEXT_SRC}/keys.txt)
foreach(pair "en|" "fr|French/" "de|German/" "it|Italian/")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 code)
  list(LENGTH pair n)
  set(folder "")
  if(n GREATER 1)
    list(GET pair 1 folder)
  endif()
  set(dir ${GAME_DIR}/Pics/${folder})
  list(APPEND TEXT_OUTPUTS ${dir}Lang.txt ${dir}quit.txt)
  list(APPEND TEXT_SOURCES ${TEXT_SRC}/${code}.txt)
  list(APPEND TEXT_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND $<TARGET_FILE:textgen> lang ${TEXT_SRC}/lines.txt ${KELMORIA_FONT_FILE} ${TEXT_SRC}/${code}.txt ${dir}Lang.txt
    COMMAND $<TARGET_FILE:textgen> quit ${TEXT_SRC}/quit.txt ${code} ${dir}quit.txt)
endforeach()
add_custom_command(
  OUTPUT ${TEXT_OUTPUTS}
  ${TEXT_COMMANDS}
  DEPENDS textgen ${TEXT_SOURCES} ${KELMORIA_FONT_FILE}
  COMMENT "Writing the language files and keys.cfg"
  VERBATIM)
add_custom_target(game_texts ALL DEPENDS ${TEXT_OUTPUTS})
