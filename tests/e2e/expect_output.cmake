# Included by the scripts that check a driver run (cmake -P).
# expect_output(<text> <regexes>): fails with a message unless the text matches
# every regular expression of the list, which is joined with "@@".
function(expect_output text regexes)
  string(REPLACE "@@" ";" regexes "${regexes}")
  foreach(re IN LISTS regexes)
    if(NOT "${text}" MATCHES "${re}")
      message(FATAL_ERROR "output does not match: ${re}")
    endif()
  endforeach()
endfunction()
