# The built-in stage install rule run on a small fixture folder into a game
# folder of its own, checked by content_builtin_stages_test: every stage under every
# stage word, the same bytes, replays only where there are runs.
set(BUILTIN_TEST_GAME ${CMAKE_BINARY_DIR}/builtin-test/game)
kelmoria_builtin_stages(SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/data/levels/builtin GAME ${BUILTIN_TEST_GAME}
                        TARGET test_builtin_stages)
target_compile_definitions(content_builtin_stages_test PRIVATE BUILTIN_TEST_GAME="${BUILTIN_TEST_GAME}")
add_dependencies(content_builtin_stages_test test_builtin_stages)
