# The game-step benchmark loads the pictures of the assembled game folder.
target_compile_definitions(player_game_step_bench PRIVATE GAME_DIR="${GAME_DIR}")
