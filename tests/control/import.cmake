find_package(SQLite3 REQUIRED)
orvi_add_test(test_item_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/import/ItemImportFixture.h ${CMAKE_CURRENT_LIST_DIR}/import/test_item_import.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_item_import democompany orvilab_vdb)
orvi_add_test(test_item_commands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/import/ItemImportFixture.h ${CMAKE_CURRENT_LIST_DIR}/import/test_item_commands.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_item_commands democompany orvilab_vdb)
