orvi_add_test(test_label_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_label_program.cpp LIBS orvilab)
