# The start-up benchmark runs in a copy of the assembled game folder.
target_compile_definitions(shell_startup_bench PRIVATE GAME_DIR="${GAME_DIR}")
