orvi_add_test(test_form_builder SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_form_builder.cpp LIBS orvi_forms Qt6::Test)
