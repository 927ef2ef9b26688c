# Level files: every content/stages/<name>.stage compiles to Levels/<name>.
# A replay beside it, <name>.runs, becomes Levels/<NAME>.SOL: the game looks
# the recording of a stage loaded by name (a tutorial, "Tut4") up by the name
# in capitals ("TUT4.SOL").
file(GLOB STAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/stages/*.stage)
file(GLOB STAGE_REPLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/stages/*.runs)
set(STAGE_OUTPUTS "")
foreach(src ${STAGE_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  set(out ${GAME_DIR}/Levels/${name})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/Levels
    COMMAND $<TARGET_FILE:kelmoria-levelc> compile ${src} ${out}
    DEPENDS kelmoria-levelc ${src}
    COMMENT "Compiling stage ${name}"
    VERBATIM)
  list(APPEND STAGE_OUTPUTS ${out})
endforeach()
foreach(runs ${STAGE_REPLAYS})
  get_filename_component(name ${runs} NAME_WE)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/stages/${name}.stage)
    message(FATAL_ERROR "${runs}: a replay without its stage ${name}.stage")
  endif()
  string(TOUPPER ${name} upper)
  set(out ${GAME_DIR}/Levels/${upper}.SOL)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/Levels
    COMMAND $<TARGET_FILE:kelmoria-replay> write ${runs} ${out}
    DEPENDS kelmoria-replay ${runs}
    COMMENT "Writing the replay of stage ${name}"
    VERBATIM)
  list(APPEND STAGE_OUTPUTS ${out})
endforeach()
add_custom_target(game_stages ALL DEPENDS ${STAGE_OUTPUTS})
