# End-to-end runs of the movers through the headless driver: a stage of
# every enemy kind and a stage of traps along one floor, installed as
# built-in stage 1 and played from the title through the chooser and the
# intro. Each run saves its frames (build/e2e-actors/<test>/shots) for a look.
function(kelmoria_actors_test name stage)
  # From the title into stage 1, as a player starts a game.
  kelmoria_stage_test(${name} ${CMAKE_BINARY_DIR}/e2e-actors/${name} ${CMAKE_CURRENT_SOURCE_DIR}/data/actors/${stage}
    TEXT "299 expect Game.State 31\n+1 key Return\n+10 expect Game.State 26\n+1 click 1 40 70\n+10 key Return\n+5 expect Game.State 26\n"
    ${ARGN})
endfunction()

# The enemies come out of their places, walk, climb, roll, hop and turn; the
# player, shut in his corner, lives through it.
kelmoria_actors_test(e2e_actors_enemies enemies.stage
  LINES "+60 shot e0060.png" "+110 shot e0170.png" "+90 shot e0260.png" "+100 shot e0360.png"
        "+140 shot e0500.png" "+300 shot e0800.png" "+400 shot e1200.png" "+400 shot e1600.png"
        "+400 shot e2000.png" "+0 expect Enemies.Count 4"
        "+0 print Player.Action Player.Lives Player.X Player.Y" "+1 stop")

# The player walks right along the floor: the wall rises behind him, he
# crosses the collapsing floor, pushes the stone into the dip, where it
# fills the floor, and pushes the revolving door open and goes through.
kelmoria_actors_test(e2e_actors_traps traps.stage
  LINES "+1 down Right" "+60 shot t060.png" "+60 shot t120.png" "+60 shot t180.png" "+60 shot t240.png"
        "+60 shot t300.png" "+10 shot t310.png" "+10 shot t320.png" "+40 shot t360.png" "+0 print Player.X Player.Action"
        "+0 expect Traps.Count 3" "+0 expect Player.Action 0" "+1 stop")

# Over the collapsing floor and back: two counted contacts, and the first
# step off it beyond its picture gives it way behind him.
kelmoria_actors_test(e2e_actors_floor traps.stage
  LINES "+1 down Right" "+125 up Right" "+0 down Left" "+0 expect Traps.Count 4" "+30 shot f030.png"
        "+30 shot f060.png" "+0 expect Traps.Count 3" "+0 up Left" "+0 down Right" "+40 shot f100.png"
        "+0 print Player.X Player.Y Player.Action" "+1 stop")
