find_package(SQLite3 REQUIRED)
orvi_add_test(test_grid SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_grid.cpp
  LIBS orvi_forms orvi_jet Qt6::Test SQLite::SQLite3)
