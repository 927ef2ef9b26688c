# The shared pictures in Pics/, drawn by tools/picgen from content/pictures.
set(PICTURE_FILES
  Flags.png Back.png optAlpha.png optAlpha2.png Items.png BigLogo.png ScoreBar.png
  buttons.png map.png map2.png Player.png Bricks.png Enemies.png HDigBlok.png
  VDigBlok.png XDoor.png Doors.png status.png arrow.png Title.png)
set(PICTURE_OUTPUTS "")
foreach(f ${PICTURE_FILES})
  list(APPEND PICTURE_OUTPUTS ${GAME_DIR}/Pics/${f})
endforeach()
file(GLOB PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*.txt)
add_custom_command(
  OUTPUT ${PICTURE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/Pics
  COMMAND picgen ${CMAKE_CURRENT_LIST_DIR}/pictures ${GAME_DIR}/Pics
  DEPENDS picgen ${PICTURE_SOURCES}
  COMMENT "Drawing the shared pictures"
  VERBATIM)
add_custom_target(pictures ALL DEPENDS ${PICTURE_OUTPUTS})
