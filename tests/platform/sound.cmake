orvi_add_test(test_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sound.cpp LIBS orvi_sound Qt6::Core)
