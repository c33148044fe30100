find_package(SQLite3 REQUIRED)
orvi_add_test(test_settings_card SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings_card.cpp
  LIBS orvilab SQLite::SQLite3)
add_dependencies(test_settings_card orvilab_vdb)
