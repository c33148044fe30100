orvi_add_test(test_card SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_card.cpp LIBS orvilab)
