# End-to-end runs of the front-end screens through the headless driver, in
# each of the four languages: a game started from the title through the level
# chooser and the intro into play, the language changed in the options,
# the keys redefined, and the help pages turned. Each run saves the frames of
# its screens (build/e2e-screens/<test>/shots) for a look.
function(kelmoria_screens_test name lang)
  kelmoria_stage_test(${name} ${CMAKE_BINARY_DIR}/e2e-screens/${name} ${CMAKE_CURRENT_SOURCE_DIR}/data/screens/stage1.stage
    LANG ${lang} ${ARGN})
endfunction()

# The title menu is up by frame 300; its pointer starts on entry 0.
foreach(pair "1|en" "2|fr" "3|de" "4|it")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 lang)
  list(GET pair 1 code)

  # Start a game, pick stage 1, see the intro, start it: play runs on the
  # stage just loaded (its player start and the notice of a loaded stage).
  kelmoria_screens_test(e2e_screens_play_${code} ${lang}
    LINES "299 expect Game.State 31" "+1 key Return"
          "+10 expect Game.State 26" "+0 mouse 60 90" "+5 shot chooser.png"
          "+1 click 1 40 70" "+10 shot intro.png" "+0 expect Game.Stage 0"
          "+1 key Return" "+5 expect Game.State 26" "+0 expect Game.Stage 1" "+0 expect Player.X 72"
          "+0 print ReplayName MSG Sng LevelTime" "+20 shot play.png" "+1 stop"
    OUTPUT "ReplayName=[A-Za-z]+ 1\n" "Sng=Song1.ogg" "LevelTime=30")

  # The tutorial series: the chooser opens on the first stage start, the
  # intro names tutorial 4 with its caption, and play runs it live (it has no
  # recording here) with the clock of a stage loaded by name.
  kelmoria_screens_test(e2e_screens_tutorial_${code} ${lang}
    NAMES "Tut4"
    LINES "300 key Down" "+1 key Down" "+1 key Return"
          "+10 expect Tutorial 1" "+0 mouse 265 70" "+5 shot tutchooser.png"
          "+1 click" "+10 shot tutintro.png" "+0 expect TutNo 4" "+0 expect Game.State 26"
          "+1 key Return" "+5 expect Game.State 26" "+0 expect Player.X 72" "+0 expect DemoMode 0"
          "+0 print UserStage ReplayName LevelTime Sng" "+1 stop"
    OUTPUT "UserStage=Tut4\n" "ReplayName=TUT4\n" "LevelTime=999\n" "Sng=Song1.ogg")

  # The level chooser over a progress file: the completed badges, a refused
  # pick on stage 17 (open, but stages 1 to 14 are not all completed), then
  # stage 3, open after stage 2.
  kelmoria_screens_test(e2e_screens_levels_${code} ${lang}
    STAGES 1 3
    PLAYED 2 3 16 40
    LINES "299 expect Game.State 31" "+1 key Return" "+10 mouse 330 150" "+5 shot levels.png"
          "+1 click 1 500 150" "+5 shot refused.png" "+0 expect Game.State 26" "+0 expect Game.Stage 0"
          "+1 click 1 190 70" "+10 shot intro3.png" "+0 expect Game.Stage 2"
          "+1 key Return" "+5 expect Game.Stage 3" "+0 print LevelTime Sng" "+1 stop"
    OUTPUT "LevelTime=35\n" "Sng=Song1.ogg")

  # The help pages: three turns bring page 0 back, Escape returns to the menu.
  kelmoria_screens_test(e2e_screens_help_${code} ${lang}
    LINES "300 key Down" "+1 key Return" "+10 shot help0.png"
          "+1 key Space" "+5 shot help1.png" "+1 key Space" "+5 shot help2.png" "+1 key Space"
          "+5 shot help0again.png" "+1 key Escape" "+5 expect Game.State 31" "+0 expect MenuCursor 1" "+1 stop")
endforeach()

# The language chosen on the options screen is written to "Country.ini".
kelmoria_screens_test(e2e_screens_language 1
  LINES "300 key Down" "+1 key Down" "+1 key Down" "+1 key Down" "+1 key Return"
        "+10 shot options.png" "+0 mouse 400 70" "+1 click" "+5 expect LanguageCursor 3" "+0 shot flags.png"
        "+1 key Escape" "+5 expect Game.State 31" "+0 expect CurrentLanguage 1" "+1 stop"
  FILES "Country.ini=03")

# The keys redefined on the key screen become the controls and are saved;
# a digit key is refused.
kelmoria_screens_test(e2e_screens_keys 2
  LINES "300 key Down" "+1 key Down" "+1 key Down" "+1 key Down" "+1 key Return"
        "+10 key Down" "+1 key Down" "+1 key Return"
        "+5 key Q" "+2 key 5" "+2 key A" "+2 key Z" "+2 key Left" "+2 shot keys.png" "+2 key Space"
        "+20 expect rightarrow 16" "+0 expect SpaceBar 57" "+0 shot after-keys.png" "+1 key Escape" "+5 stop"
  FILES "dKeys.cfg=101e2ccb39")
