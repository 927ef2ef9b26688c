# The audio tests encode their own Ogg Vorbis fixtures (and build Ogg pages).
target_link_libraries(platform_audio_test PRIVATE kelmoria_oggenc)
