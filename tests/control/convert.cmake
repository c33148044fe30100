orvi_add_test(test_convert SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_convert.cpp LIBS orvilab)
