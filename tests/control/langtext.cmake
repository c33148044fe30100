orvi_add_test(test_langtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_langtext.cpp LIBS orvilab)
