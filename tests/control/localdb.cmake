find_package(SQLite3 REQUIRED)
orvi_add_test(test_localdb
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/localdb/LocalDbFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/localdb/test_creators.cpp
    ${CMAKE_CURRENT_LIST_DIR}/localdb/test_creator_failures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/localdb/test_main_database.cpp
  LIBS orvilab SQLite::SQLite3)
add_dependencies(test_localdb orvilab_vdb)
