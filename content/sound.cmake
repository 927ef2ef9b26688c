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

# Pictures of every sound for review (waveform, spectrogram, loop seam), with
# their figures printed: `cmake --build build --target sound_views`, then look
# at build/sound_views/*.png. Not part of the normal build.
set(SOUND_VIEWS)
foreach(out ${SOUND_OUTPUTS})
  get_filename_component(name ${out} NAME_WE)
  get_filename_component(dir ${out} DIRECTORY)
  get_filename_component(kind ${dir} NAME)
  set(png ${CMAKE_BINARY_DIR}/sound_views/${kind}-${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sound_views
    COMMAND sfxgen --view ${out} ${png}
    DEPENDS sfxgen ${out}
    VERBATIM)
  list(APPEND SOUND_VIEWS ${png})
endforeach()
add_custom_target(sound_views DEPENDS ${SOUND_VIEWS})
