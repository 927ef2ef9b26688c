# Built-in stages and their replays, installed under the stage word of every
# language the game ships. The game names built-in stage n by line 43 of the
# language file followed by n ("Stage 1", "Niveau 1"...), so each stage is
# written once per distinct word.
#
# Sources: content/stages/builtin/<n>.stage (n = 1..70) and, beside it, the
# replay's runs in content/stages/builtin/<n>.runs when there is one.

# The stage word of each language, read from the text sources; kept in the
# global property KELMORIA_STAGE_WORDS for the rules of the tests.
set(STAGE_WORDS "")
foreach(code en fr de it)
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/lang/${code}.txt line043 REGEX "^043\\|")
  if(NOT line043 MATCHES "^043\\|(.*)\\|$")
    message(FATAL_ERROR "content/lang/${code}.txt has no stage word (line 043)")
  endif()
  set(word "${CMAKE_MATCH_1}")
  if(word MATCHES "[\\\\/:]" OR word MATCHES "^ ")
    message(FATAL_ERROR "content/lang/${code}.txt: the stage word \"${word}\" cannot start a file name")
  endif()
  list(FIND STAGE_WORDS "${word}" known)
  if(known EQUAL -1)
    list(APPEND STAGE_WORDS "${word}")
  endif()
endforeach()
set_property(GLOBAL PROPERTY KELMORIA_STAGE_WORDS "${STAGE_WORDS}")

file(GLOB BUILTIN_STAGES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/stages/builtin/*.stage)
set(BUILTIN_OUTPUTS "")
set(BUILTIN_WORK ${CMAKE_CURRENT_BINARY_DIR}/builtin)
foreach(src ${BUILTIN_STAGES})
  get_filename_component(n ${src} NAME_WE)
  if(NOT n MATCHES "^[1-9][0-9]?$" OR n GREATER 70)
    message(FATAL_ERROR "${src}: a built-in stage is named by its number, 1 to 70")
  endif()
  set(outputs "")
  set(commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BUILTIN_WORK} ${GAME_DIR}/Levels
    COMMAND $<TARGET_FILE:kelmoria-levelc> compile ${src} ${BUILTIN_WORK}/${n})
  set(depends kelmoria-levelc ${src})
  get_filename_component(dir ${src} DIRECTORY)
  set(runs ${dir}/${n}.runs)
  if(EXISTS ${runs})
    list(APPEND commands COMMAND $<TARGET_FILE:kelmoria-replay> write ${runs} ${BUILTIN_WORK}/${n}.SOL)
    list(APPEND depends kelmoria-replay ${runs})
  endif()
  foreach(word IN LISTS STAGE_WORDS)
    list(APPEND outputs "${GAME_DIR}/Levels/${word}${n}")
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${BUILTIN_WORK}/${n} "${GAME_DIR}/Levels/${word}${n}")
    if(EXISTS ${runs})
      list(APPEND outputs "${GAME_DIR}/Levels/${word}${n}.SOL")
      list(APPEND commands
        COMMAND ${CMAKE_COMMAND} -E copy ${BUILTIN_WORK}/${n}.SOL "${GAME_DIR}/Levels/${word}${n}.SOL")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    ${commands}
    DEPENDS ${depends}
    COMMENT "Installing built-in stage ${n} under every stage word"
    VERBATIM)
  list(APPEND BUILTIN_OUTPUTS ${outputs})
endforeach()
add_custom_target(game_builtin_stages ALL DEPENDS ${BUILTIN_OUTPUTS})
