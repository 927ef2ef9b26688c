# Sound effects and tunes, synthesised from the descriptions in content/sfx/
# and the scores in content/music/. One command per file, so that the build
# renders them in parallel and renders again only what changed.
file(GLOB SOUND_EFFECTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sfx/*.sfx)
file(GLOB SOUND_TUNES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/music/*.score)
file(MAKE_DIRECTORY ${GAME_DIR}/Sfx ${GAME_DIR}/Music)

set(SOUND_OUTPUTS)
foreach(src ${SOUND_EFFECTS})
  get_filename_component(name ${src} NAME_WE)
  set(out ${GAME_DIR}/Sfx/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND sfxgen ${src} ${out}
    DEPENDS sfxgen ${src}
    COMMENT "Synthesising Sfx/${name}.ogg"
    VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()
foreach(src ${SOUND_TUNES})
  get_filename_component(name ${src} NAME_WE)
  set(out ${GAME_DIR}/Music/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND musicgen ${src} ${out}
    DEPENDS musicgen ${src}
    COMMENT "Rendering Music/${name}.ogg"
    VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()
add_custom_target(sound_content ALL DEPENDS ${SOUND_OUTPUTS})
