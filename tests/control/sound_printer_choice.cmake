orvi_add_test(test_sound_printer_choice SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sound_printer_choice.cpp
  LIBS orvilab)
