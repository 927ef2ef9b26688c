# Sound effects and tunes, synthesised from the descriptions in content/sfx/
# and the scores in content/music/. One command per file, so that the build
# renders them in parallel and renders again only what changed.
file(GLOB SOUND_EFFECTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sfx/*.sfx)
file(GLOB SOUND_TUNES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/music/*.score)
file(MAKE_DIRECTORY ${GAME_DIR}/Sfx ${GAME_DIR}/Music)

# Renders each source with `tool` into <folder>/<name>.ogg of the game folder,
# adding the files to SOUND_OUTPUTS.
function(render_sounds tool folder verb)
  set(outputs ${SOUND_OUTPUTS})
  foreach(src ${ARGN})
    get_filename_component(name ${src} NAME_WE)
    set(out ${GAME_DIR}/${folder}/${name}.ogg)
    add_custom_command(OUTPUT ${out}
      COMMAND ${tool} ${src} ${out}
      DEPENDS ${tool} ${src}
      COMMENT "${verb} ${folder}/${name}.ogg"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  set(SOUND_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()

set(SOUND_OUTPUTS)
render_sounds(sfxgen Sfx Synthesising ${SOUND_EFFECTS})
render_sounds(musicgen Music Rendering ${SOUND_TUNES})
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
