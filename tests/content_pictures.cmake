# The picture checks read the shipped pictures with the tools' PNG reader.
if(TARGET content_pictures_test)
  target_link_libraries(content_pictures_test PRIVATE kelmoria_toolkit)
endif()
