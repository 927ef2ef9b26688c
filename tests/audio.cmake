# The audio tests encode their own Ogg Vorbis fixtures.
target_link_libraries(platform_audio_test PRIVATE kelmoria_oggenc)
