# The printer tests talk to the CUPS server that scripts/services.sh starts.
orvi_add_test(test_printers SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_printers.cpp LIBS orvi_printers)
orvi_add_test(test_printers_noserver SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_printers_noserver.cpp LIBS orvi_printers)
orvi_add_test(test_printers_hungserver SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_printers_hungserver.cpp
  LIBS orvi_printers)
