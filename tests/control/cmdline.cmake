orvi_add_test(test_cmdline SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cmdline.cpp LIBS orvilab)
