orvi_add_test(test_connstring SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_connstring.cpp LIBS orvilab orvi_ado)
