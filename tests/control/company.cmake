find_package(SQLite3 REQUIRED)
orvi_add_test(test_company
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_company.cpp ${CMAKE_CURRENT_LIST_DIR}/company_fixture.h
  LIBS orvilab orvi_ado SQLite::SQLite3)
add_dependencies(test_company democompany)
