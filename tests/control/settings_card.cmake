orvi_add_test(test_settings_card SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings_card.cpp LIBS orvilab)
