orvi_add_test(test_automation SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_automation.cpp LIBS orvi_automation)
