# The content tools' shared pieces are tested on their own.
if(TARGET toolkit_test)
  target_link_libraries(toolkit_test PRIVATE kelmoria_toolkit)
endif()
