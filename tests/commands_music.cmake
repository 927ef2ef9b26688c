# The music tests encode small Ogg Vorbis tunes of their own.
target_link_libraries(commands_music_test PRIVATE kelmoria_oggenc)
