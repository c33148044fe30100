orvi_add_test(test_rtl SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rtl.cpp LIBS orvilab)
