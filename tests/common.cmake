# The content tools' shared pieces are tested on their own.
if(TARGET common_test)
  target_link_libraries(common_test PRIVATE kelmoria_toolkit)
endif()
