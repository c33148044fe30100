# The demo company database: a small company shaped like a SAP Business One
# company, built from the SQL in democompany/ into bin/democompany.db. It is
# the run command's default company and the tests' company database.
find_program(ORVI_SQLITE3 sqlite3 REQUIRED)
set(_demo_sql
  ${CMAKE_CURRENT_LIST_DIR}/democompany/schema.sql
  ${CMAKE_CURRENT_LIST_DIR}/democompany/master.sql
  ${CMAKE_CURRENT_LIST_DIR}/democompany/partners.sql
  ${CMAKE_CURRENT_LIST_DIR}/democompany/items.sql
  ${CMAKE_CURRENT_LIST_DIR}/democompany/documents.sql)
# Rows added for particular cases (one file a topic), read after the rest in
# the order of their names.
file(GLOB _demo_extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/democompany/extra/*.sql)
list(SORT _demo_extra)
list(APPEND _demo_sql ${_demo_extra})
set(_demo_reads)
foreach(f ${_demo_sql})
  list(APPEND _demo_reads ".read ${f}")
endforeach()
set(_demo_db ${CMAKE_BINARY_DIR}/bin/democompany.db)
add_custom_command(
  OUTPUT ${_demo_db}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_demo_db}.part
  COMMAND ${ORVI_SQLITE3} -bail ${_demo_db}.part ${_demo_reads}
  COMMAND ${CMAKE_COMMAND} -E rename ${_demo_db}.part ${_demo_db}
  DEPENDS ${_demo_sql}
  COMMENT "Building the demo company database democompany.db"
  VERBATIM)
add_custom_target(democompany ALL DEPENDS ${_demo_db})

# The tool that points a settings set at the demo company (scripts/prepare-demo.sh).
add_executable(OrviDemoSettings ${CMAKE_CURRENT_LIST_DIR}/democompany/DemoSettings.cpp)
target_link_libraries(OrviDemoSettings PRIVATE orvi_settings)
add_dependencies(democompany OrviDemoSettings)
