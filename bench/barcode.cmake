# The barcode library's file output against libzint in the same run.
pkg_check_modules(ZINT_BENCH_ZBAR REQUIRED IMPORTED_TARGET zbar)
find_library(ZINT_LIBRARY zint REQUIRED)
# The sample read-back uses the barcode tests' picture type and zbar reader.
add_executable(bench_barcode ${CMAKE_CURRENT_LIST_DIR}/barcode_bench.cpp ${CMAKE_SOURCE_DIR}/tests/barcode/Decode.cpp
                             ${CMAKE_SOURCE_DIR}/tests/barcode/DecodeZbar.cpp)
target_include_directories(bench_barcode PRIVATE ${CMAKE_SOURCE_DIR}/tests/barcode)
target_link_libraries(bench_barcode PRIVATE vostbc_core PkgConfig::ZINT_BENCH_ZBAR ${ZINT_LIBRARY})
set_target_properties(bench_barcode PROPERTIES AUTOMOC OFF)
