# End to end through the headless driver, in a fresh copy of the game folder
# that the runs share: the first start shows the language picker and writes the settings,
# the second skips the picker, and a yes in the quit dialog ends with status 0;
# a third works the title menu.
add_test(NAME e2e_shell_starts_and_title_menu
         COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:kelmoria-driver> -DGAME=${GAME_DIR}
                 -DWORK=${CMAKE_BINARY_DIR}/e2e-shell -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/shell
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_shell_starts.cmake)
