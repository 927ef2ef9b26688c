# The program started where there is no display says so and ends, instead of
# playing on an invisible screen that cannot be quit.
add_test(NAME program_without_a_display_says_so
         COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                 SDL_AUDIODRIVER=dummy $<TARGET_FILE:kelmoria>)
set_tests_properties(program_without_a_display_says_so PROPERTIES
  PASS_REGULAR_EXPRESSION "no display found" TIMEOUT 30)
