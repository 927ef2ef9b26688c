# Level files: every content/stages/<name>.stage compiles to Levels/<name>.
file(GLOB STAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/stages/*.stage)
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
add_custom_target(game_stages ALL DEPENDS ${STAGE_OUTPUTS})
