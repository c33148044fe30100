# Loading the card's settings from a 10 MB settings store against reading the
# same file once.
find_package(benchmark REQUIRED)
add_executable(bench_settings ${CMAKE_CURRENT_LIST_DIR}/settings_bench.cpp)
target_link_libraries(bench_settings PRIVATE orvi_settings benchmark::benchmark)
