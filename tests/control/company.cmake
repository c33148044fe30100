find_package(SQLite3 REQUIRED)
orvi_add_test(test_company
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_company.cpp ${CMAKE_CURRENT_LIST_DIR}/test_company_lists.cpp
          ${CMAKE_CURRENT_LIST_DIR}/company_fixture.h ${CMAKE_SOURCE_DIR}/tests/platform/ado_test_servers.cpp
  LIBS orvilab orvi_ado orvi_jet SQLite::SQLite3)
add_dependencies(test_company democompany)
