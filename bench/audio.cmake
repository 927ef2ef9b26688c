# The audio benchmark encodes its own Ogg Vorbis fixture.
target_link_libraries(audio_bench PRIVATE kelmoria_oggenc)
