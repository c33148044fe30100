orvi_add_test(test_variant SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_variant.cpp LIBS orvi_variant)
