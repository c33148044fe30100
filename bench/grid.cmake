# The bound grid over 100,000 rows against raw SQLite pages of the same rows.
add_executable(bench_grid ${CMAKE_CURRENT_LIST_DIR}/grid_bench.cpp)
target_link_libraries(bench_grid PRIVATE orvi_forms orvi_jet benchmark::benchmark)
