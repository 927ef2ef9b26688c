# The robustness test encodes sounds of its own besides the shipped ones.
target_link_libraries(robustness_test PRIVATE kelmoria_oggenc)
