# Adding rows through the local database layer against raw SQLite inserts.
find_package(benchmark REQUIRED)
add_executable(bench_jet ${CMAKE_CURRENT_LIST_DIR}/jet_bench.cpp)
target_link_libraries(bench_jet PRIVATE orvi_jet benchmark::benchmark)
