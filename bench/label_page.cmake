# The HTML label run (bitmaps and page) against zint's command line in the same run.
find_package(SQLite3 REQUIRED)
add_executable(bench_label_page ${CMAKE_CURRENT_LIST_DIR}/label_page_bench.cpp)
target_link_libraries(bench_label_page PRIVATE orvilab SQLite::SQLite3)
target_compile_definitions(bench_label_page PRIVATE ORVI_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_label_page democompany VostBC)
