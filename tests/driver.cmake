# End-to-end checks of the headless driver itself: scripted input reaches the
# game's queries, values print and check, and every way a run ends gives its
# own exit status. Most run the driver's small probe scene (--probe), which
# echoes what it reads into registered values; one runs the real game.

kelmoria_driver_test(driver_input_reaches_the_game PROBE
  LINES "2 key Return" "2 key Return" "3 type caf\\xe9!" "4 mouse 120 340" "4 click"
        "5 hold Space 3"
        "6 expect probe.returnHits 2" "6 expect probe.typed 13 13 99 97 102 233 33"
        "6 expect probe.mouse 120,340" "6 expect probe.clicks 1" "6 expect probe.spaceDown 1"
        "+1 expect probe.spaceDown 1" "+1 expect probe.spaceDown 0"
        "12 print probe.frames frame MilliSecs" "12 stop"
  OUTPUT "frame 12: probe.frames=13" "frame 12: frame=12" "frame 12: MilliSecs=200" "stopped after frame 12")

kelmoria_driver_test(driver_expects_the_empty_text PROBE
  LINES "0 expect probe.typed \"\"" "1 type a" "1 expect probe.typed 97" "1 stop")

kelmoria_driver_test(driver_wait_key_lets_frames_pass PROBE
  LINES "1 key Escape" "30 key B" "30 key A" "31 expect probe.waitKey 65" "31 expect probe.frames 3" "31 stop")

# A single digit is the digit key; a longer number is a key code.
kelmoria_driver_test(driver_digit_is_the_digit_key PROBE
  LINES "1 key Escape" "30 key 7" "31 expect probe.waitKey 55" "40 key Escape" "50 key 56"
        "51 expect probe.waitKey 56" "51 stop")

kelmoria_driver_test(driver_wait_key_without_press_stalls PROBE STATUS 4
  LINES "1 key Escape" "100 stop"
  OUTPUT "WaitKey waits for a key press that the script does not give \\(frame 1\\)")

kelmoria_driver_test(driver_game_end_exits_with_its_status PROBE STATUS 0
  LINES "7 key Q" "100 stop" OUTPUT "the game ended with status 0 during frame 7")

kelmoria_driver_test(driver_main_return_exits_0 PROBE STATUS 0
  LINES "4 key X" OUTPUT "the game's main returned 0 during frame 4")

# The lines due in the frame the game ends in still run: a failed check
# there fails the run, a shot is written, and a stop no longer applies.
kelmoria_driver_test(driver_end_frame_lines_still_run PROBE STATUS 5
  LINES "7 key Q" "7 print probe.frames" "7 expect probe.frames 99"
  OUTPUT "frame 7: probe.frames=7" "frame 7: expected probe.frames=99 but it is 7")
kelmoria_driver_test(driver_main_return_frame_lines_still_run PROBE STATUS 0
  LINES "4 key X" "4 shot last.png" "4 expect probe.frames 4" "4 stop" PNGS last.png
  OUTPUT "the game's main returned 0 during frame 4")

kelmoria_driver_test(driver_missing_game_folder_cannot_start PROBE STATUS 1 GAME ${CMAKE_BINARY_DIR}/no-such-game
  LINES "1 stop" OUTPUT "driver: cannot enter the game folder")

# Scripted file dialog answers: each is available from its frame on and is
# taken once, in the order queued; a request with none due is cancelled and
# noted, and the run goes on. The probe asks to open on F and to save on V.
kelmoria_driver_test(driver_file_dialog_answers PROBE
  LINES "1 filedialog /levels/first one.stage" "1 filedialog cancel" "6 filedialog later.stage"
        "2 key F" "2 expect probe.file /levels/first one.stage"
        "2 expect filedialog.title Open a stage" "2 expect filedialog.extensions stage,txt"
        "2 expect filedialog.save 0" "2 print filedialog.path"
        "3 key F" "3 expect probe.file \"\"" "3 expect filedialog.count 2"
        "4 key V" "4 expect probe.file \"\"" "4 expect filedialog.save 1"
        "4 expect filedialog.path Stages\\custom\\mine.stage"
        "6 key V" "6 expect probe.file later.stage" "6 expect filedialog.answer later.stage"
        "6 expect filedialog.count 4" "6 stop"
  OUTPUT "frame 2: filedialog.path=Stages.custom.\n"
         "file dialog \"Save the stage\" has no scripted answer \\(frame 4\\): cancelled")
kelmoria_driver_test(driver_file_dialog_values_exist_before_any_dialog PROBE
  LINES "0 expect filedialog.count 0" "0 expect filedialog.title \"\"" "0 stop")

kelmoria_driver_test(driver_file_dialog_needs_an_answer PROBE STATUS 2
  LINES "0 filedialog  " OUTPUT ":1: filedialog needs a path or cancel")
kelmoria_driver_test(driver_click_with_half_a_position PROBE STATUS 2
  LINES "0 click 1 100" OUTPUT ":1: click needs B, or B X Y")

kelmoria_driver_test(driver_failed_expectation PROBE STATUS 5
  LINES "3 expect probe.frames 99" OUTPUT "frame 3: expected probe.frames=99 but it is 4")

kelmoria_driver_test(driver_unknown_value_is_a_script_error PROBE STATUS 2
  LINES "3 print no.such.value" OUTPUT "no value named no.such.value")

kelmoria_driver_test(driver_bad_script_line PROBE STATUS 2
  LINES "0 key NoSuchKey" OUTPUT ":1: needs a key code or key name")

# The real game runs headless from its first frame until it is stopped after frame 60.
kelmoria_driver_test(driver_runs_the_game LINES "60 stop")

# driver_test runs the driver itself to look at the pictures it saves.
target_compile_definitions(driver_test PRIVATE DRIVER="$<TARGET_FILE:kelmoria-driver>")
add_dependencies(driver_test kelmoria-driver)

kelmoria_driver_test(driver_shots_are_png_files PROBE
  LINES "0 shot first.png" "30 shot later.png" "30 stop" PNGS first.png later.png)
