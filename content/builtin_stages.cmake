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

# kelmoria_builtin_stages(SOURCES <folder> GAME <game folder> TARGET <target>)
#
# Compiles every <n>.stage of SOURCES into GAME/Levels/<word><n> for each stage
# word, and each <n>.runs beside it into GAME/Levels/<word><n>.SOL; TARGET
# (built by default) makes them all. Each stage is compiled once, in a work
# folder of the build tree, and copied under every word, so the copies are
# the same bytes. Any other file in SOURCES (hidden ones aside), a number outside 1..70, or a
# replay without its stage stops the configuration.
function(kelmoria_builtin_stages)
  cmake_parse_arguments(B "" "SOURCES;GAME;TARGET" "" ${ARGN})
  if(NOT B_SOURCES OR NOT B_GAME OR NOT B_TARGET OR B_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kelmoria_builtin_stages(SOURCES <folder> GAME <folder> TARGET <name>)")
  endif()
  get_property(words GLOBAL PROPERTY KELMORIA_STAGE_WORDS)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${B_TARGET})
  set(levels ${B_GAME}/Levels)

  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${B_SOURCES}/*)
  set(numbers "")
  set(replays "")
  foreach(entry ${entries})
    get_filename_component(file ${entry} NAME)
    if(file MATCHES "^\\.")
      continue()  # hidden files of editors and version control
    elseif(file MATCHES "^([1-9][0-9]?)\\.(stage|runs)$" AND CMAKE_MATCH_1 LESS_EQUAL 70)
      if(CMAKE_MATCH_2 STREQUAL "stage")
        list(APPEND numbers ${CMAKE_MATCH_1})
      else()
        list(APPEND replays ${CMAKE_MATCH_1})
      endif()
    else()
      message(FATAL_ERROR "${entry}: a built-in stage is <n>.stage with its replay in <n>.runs, n = 1 to 70")
    endif()
  endforeach()
  foreach(n IN LISTS replays)
    if(NOT n IN_LIST numbers)
      message(FATAL_ERROR "${B_SOURCES}/${n}.runs: a replay without its stage ${n}.stage")
    endif()
  endforeach()

  set(all_outputs "")
  foreach(n IN LISTS numbers)
    set(src ${B_SOURCES}/${n}.stage)
    set(outputs "")
    set(commands
      COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${levels}
      COMMAND $<TARGET_FILE:kelmoria-levelc> compile ${src} ${work}/${n})
    set(depends kelmoria-levelc ${src})
    set(has_replay OFF)
    if(n IN_LIST replays)
      set(has_replay ON)
      list(APPEND commands COMMAND $<TARGET_FILE:kelmoria-replay> write ${B_SOURCES}/${n}.runs ${work}/${n}.SOL)
      list(APPEND depends kelmoria-replay ${B_SOURCES}/${n}.runs)
    endif()
    foreach(word IN LISTS words)
      list(APPEND outputs "${levels}/${word}${n}")
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${work}/${n} "${levels}/${word}${n}")
      if(has_replay)
        list(APPEND outputs "${levels}/${word}${n}.SOL")
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${work}/${n}.SOL "${levels}/${word}${n}.SOL")
      endif()
    endforeach()
    add_custom_command(
      OUTPUT ${outputs}
      ${commands}
      DEPENDS ${depends}
      COMMENT "Installing built-in stage ${n} under every stage word in ${levels}"
      VERBATIM)
    list(APPEND all_outputs ${outputs})
  endforeach()
  add_custom_target(${B_TARGET} ALL DEPENDS ${all_outputs})
endfunction()

# The stages the game ships.
kelmoria_builtin_stages(SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stages/builtin GAME ${GAME_DIR}
                        TARGET game_builtin_stages)
