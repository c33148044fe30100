find_package(SQLite3 REQUIRED)
orvi_add_test(test_select_items SOURCES ${CMAKE_CURRENT_LIST_DIR}/select/test_select_items.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ado_test_servers.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_select_items democompany orvilab_vdb)
orvi_add_test(test_select_docs SOURCES ${CMAKE_CURRENT_LIST_DIR}/select/test_select_docs.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_select_docs democompany orvilab_vdb)
orvi_add_test(test_select_card SOURCES ${CMAKE_CURRENT_LIST_DIR}/select/test_select_card.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_select_card democompany orvilab_vdb)
