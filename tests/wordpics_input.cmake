# wordpics_input_test runs the word-picture tool on damaged pictures.
target_link_libraries(wordpics_input_test PRIVATE kelmoria_toolkit)
target_compile_definitions(wordpics_input_test PRIVATE WORDPICS="$<TARGET_FILE:wordpics>")
add_dependencies(wordpics_input_test wordpics)
