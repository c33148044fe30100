find_package(SQLite3 REQUIRED)
orvi_add_test(test_settings_groups SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings_groups.cpp
  LIBS orvilab SQLite::SQLite3)
add_dependencies(test_settings_groups orvilab_vdb)
