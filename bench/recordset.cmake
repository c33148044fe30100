# Searching a record set of the local database layer against raw SQLite.
add_executable(bench_recordset ${CMAKE_CURRENT_LIST_DIR}/recordset_bench.cpp)
target_link_libraries(bench_recordset PRIVATE orvi_jet benchmark::benchmark)
