# The game's text files: Lang.txt and quit.txt of each language folder, and
# keys.cfg beside the program, converted from the UTF-8 sources in content/lang/
# and checked against the line table by textgen (a broken limit fails the build).

# The languages, each as its code and its folder under Pics/ (English has Pics/
# itself).
set(GAME_LANGUAGES "en|" "fr|French/" "de|German/" "it|Italian/")
# Splits one entry of GAME_LANGUAGES into the code and the folder's path
# in the game folder (ending in a slash).
function(game_language entry code_var dir_var)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 code)
  list(LENGTH entry n)
  set(folder "")
  if(n GREATER 1)
    list(GET entry 1 folder)
  endif()
  set(${code_var} ${code} PARENT_SCOPE)
  set(${dir_var} ${GAME_DIR}/Pics/${folder} PARENT_SCOPE)
endfunction()

set(TEXT_SRC ${CMAKE_CURRENT_SOURCE_DIR}/lang)
set(TEXT_OUTPUTS ${GAME_DIR}/keys.cfg)
set(TEXT_COMMANDS
  COMMAND $<TARGET_FILE:textgen> keys ${TEXT_SRC}/keys.txt ${GAME_DIR}/keys.cfg)
set(TEXT_SOURCES ${TEXT_SRC}/lines.txt ${TEXT_SRC}/quit.txt ${TEXT_SRC}/keys.txt)
foreach(language ${GAME_LANGUAGES})
  game_language("${language}" code dir)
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

# The thirteen pictures with words, drawn by wordpics for each language from
# content/lang/pictures/<code>.txt; the quit card's letters come from quit.txt.
set(WORD_PICTURES Hammer.png Drill.png Shovel.png Pick.png Knife.png Replay.png Editor.png Editor2.png
    Options1.png Options2.png F1.png quit.png F1-Edit.png)
set(WORD_PICTURE_OUTPUTS)
# The editor's panels show the game's own pictures of the tools and themes
# when the shared pictures are built; drawn icons stand in otherwise.
set(WORD_PICTURE_ART)
set(WORD_PICTURE_ART_FILES)
if(TARGET pictures)
  set(WORD_PICTURE_ART --art ${GAME_DIR}/Pics)
  foreach(sheet Bricks.png Items.png Enemies.png Doors.png XDoor.png status.png Player.png Back.png)
    list(APPEND WORD_PICTURE_ART_FILES ${GAME_DIR}/Pics/${sheet})
  endforeach()
endif()
foreach(language ${GAME_LANGUAGES})
  game_language("${language}" code dir)
  set(outputs)
  foreach(pic ${WORD_PICTURES})
    list(APPEND outputs ${dir}${pic})
  endforeach()
  list(APPEND WORD_PICTURE_OUTPUTS ${outputs})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND $<TARGET_FILE:wordpics> ${KELMORIA_FONT_FILE} ${TEXT_SRC}/pictures/${code}.txt ${TEXT_SRC}/quit.txt
            ${code} ${dir} ${WORD_PICTURE_ART}
    DEPENDS wordpics ${TEXT_SRC}/pictures/${code}.txt ${TEXT_SRC}/quit.txt ${KELMORIA_FONT_FILE}
            ${WORD_PICTURE_ART_FILES}
    COMMENT "Drawing the pictures with words (${code})"
    VERBATIM)
endforeach()
add_custom_target(game_word_pictures ALL DEPENDS ${WORD_PICTURE_OUTPUTS})

# Review sheets of the pictures with words, one per language (not part of the
# game folder): cmake --build build --target word_picture_sheets
set(WORD_SHEET_COMMANDS)
foreach(language ${GAME_LANGUAGES})
  game_language("${language}" code dir)
  set(sheetdir ${CMAKE_BINARY_DIR}/sheets/words-${code})
  list(APPEND WORD_SHEET_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sheetdir}
    COMMAND $<TARGET_FILE:wordpics> ${KELMORIA_FONT_FILE} ${TEXT_SRC}/pictures/${code}.txt ${TEXT_SRC}/quit.txt
            ${code} ${sheetdir} ${WORD_PICTURE_ART} --sheet ${CMAKE_BINARY_DIR}/sheets/words-${code}.png)
endforeach()
add_custom_target(word_picture_sheets ${WORD_SHEET_COMMANDS} DEPENDS wordpics ${WORD_PICTURE_ART_FILES} VERBATIM)
