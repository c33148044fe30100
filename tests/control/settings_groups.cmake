orvi_add_test(test_settings_groups SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings_groups.cpp LIBS orvilab)
