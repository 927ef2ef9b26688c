# The sound checks also run the generators again, to prove they are repeatable.
if(TARGET content_sound_test)
  target_compile_definitions(content_sound_test PRIVATE
    SFXGEN_PATH="$<TARGET_FILE:sfxgen>"
    MUSICGEN_PATH="$<TARGET_FILE:musicgen>"
    CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  add_dependencies(content_sound_test sfxgen musicgen sound_content)
endif()
