# The shipped main database "orvilab.vdb", built from the SQL in orvilab/
# into the output folder, beside the programs that use it.
add_executable(orvi_build_vdb ${CMAKE_CURRENT_LIST_DIR}/orvilab/BuildVdb.cpp)
target_link_libraries(orvi_build_vdb PRIVATE orvi_jet)

set(_orvilab_sql ${CMAKE_CURRENT_LIST_DIR}/orvilab/schema.sql ${CMAKE_CURRENT_LIST_DIR}/orvilab/rows.sql)
set(_orvilab_vdb ${CMAKE_BINARY_DIR}/bin/orvilab.vdb)
add_custom_command(
  OUTPUT ${_orvilab_vdb}
  COMMAND orvi_build_vdb ${_orvilab_vdb} ${_orvilab_sql}
  DEPENDS orvi_build_vdb ${_orvilab_sql}
  COMMENT "Building the main database orvilab.vdb"
  VERBATIM)
add_custom_target(orvilab_vdb ALL DEPENDS ${_orvilab_vdb})
install(FILES ${_orvilab_vdb} DESTINATION share/orvilab)
