orvi_add_test(test_forms SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_forms.cpp LIBS orvi_forms)
