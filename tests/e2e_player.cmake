# End to end through the headless driver: the play test stage installed as
# built-in stages 1 and 2, a game started from the title, stage 1 played with
# scripted keys (walk to the ladder, climb, step off onto the ledge, jump its
# gap, take the gold and the shovel, dig through the ledge, drop to the floor
# and walk into the door), then "Played.Bin" holds stage 1 and the intro of
# stage 2 runs. The frames of the player's pictures are saved in
# build/e2e-player/<test>/shots for a look.
kelmoria_stage_test(e2e_player_stage_completed ${CMAKE_BINARY_DIR}/e2e-player/e2e_player_stage_completed
  ${CMAKE_CURRENT_SOURCE_DIR}/data/player/stage1.stage STAGES 1 2
  FILES "Played.Bin=01000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
  TEXT "\
299 expect Game.State 31
300 key Return
311 click 1 40 70
322 key Return
323 down Right
335 shot walking.png
343 up Right
344 down Up
380 shot climbing.png
450 up Up
451 down Right
464 shot stepping-off.png
525 key Space
540 shot jumping.png
569 expect Player.Score 500
585 expect Player.Score 600
610 up Right
612 key Space
614 shot digging.png
660 down Right
680 shot falling.png
708 expect Player.Action 26
709 shot exiting.png
760 up Right
903 expect Game.State 27
1000 expect ReplayName Stage 2
1000 shot next-intro.png
1001 stop
")

# The give-up key in play: the player dies for 151 frames, lying dead from
# the hundredth, and the same stage starts again with one life.
kelmoria_stage_test(e2e_player_gives_up ${CMAKE_BINARY_DIR}/e2e-player/e2e_player_gives_up
  ${CMAKE_CURRENT_SOURCE_DIR}/data/player/stage1.stage TEXT "\
299 expect Game.State 31
300 key Return
311 click 1 40 70
322 key Return
330 key 53
331 expect Player.Action 16
340 shot dying.png
440 shot dead.png
480 expect Game.State 26
481 expect Game.State 27
481 expect Player.Lives 1
600 expect ReplayName Stage 1
600 shot intro-again.png
601 stop
")
