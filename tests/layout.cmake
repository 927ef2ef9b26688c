# The layout of src/: the include rule over the real tree, and the check's
# own self-test on small trees that keep or break it.
add_test(NAME layout_include_rule
         COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_CURRENT_SOURCE_DIR}/layout/include_rules.cmake)
add_test(NAME layout_include_rule_self_test
         COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/layout/include_rules.cmake
                 -DWORK=${CMAKE_BINARY_DIR}/layout-self-test -P ${CMAKE_CURRENT_SOURCE_DIR}/layout/include_rules_self_test.cmake)
