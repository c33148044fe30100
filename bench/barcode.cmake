# The barcode library's file output against libzint in the same run.
pkg_check_modules(ZINT_BENCH_ZBAR REQUIRED IMPORTED_TARGET zbar)
find_library(ZINT_LIBRARY zint REQUIRED)
add_executable(bench_barcode ${CMAKE_CURRENT_LIST_DIR}/barcode_bench.cpp)
target_link_libraries(bench_barcode PRIVATE vostbc_core PkgConfig::ZINT_BENCH_ZBAR ${ZINT_LIBRARY})
set_target_properties(bench_barcode PROPERTIES AUTOMOC OFF)
