# The item import against raw ODBC reads and SQLite inserts, on the demo
# company scaled to 100,000 items (made once into the build folder).
find_package(SQLite3 REQUIRED)
add_executable(bench_item_import ${CMAKE_CURRENT_LIST_DIR}/item_import_bench.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/item_company.h ${CMAKE_CURRENT_LIST_DIR}/item_company.cpp)
target_link_libraries(bench_item_import PRIVATE orvilab SQLite::SQLite3)
target_compile_definitions(bench_item_import PRIVATE ORVI_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_item_import democompany)
