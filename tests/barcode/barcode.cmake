# Tests of the barcode library libVostBC.so.
pkg_check_modules(ZXING REQUIRED IMPORTED_TARGET zxing)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)

add_library(vostbc_testkit STATIC ${CMAKE_CURRENT_LIST_DIR}/Decode.cpp ${CMAKE_CURRENT_LIST_DIR}/DecodeZbar.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DecodeZxing.cpp)
target_include_directories(vostbc_testkit PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vostbc_testkit PRIVATE PkgConfig::ZXING PkgConfig::ZBAR)
set_target_properties(vostbc_testkit PROPERTIES AUTOMOC OFF)

orvi_add_test(test_vostbc_decode SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_decode.cpp
              LIBS VostBC vostbc_testkit)

orvi_add_test(test_vostbc_encoders SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_encoders.cpp
              LIBS vostbc_core vostbc_testkit)

orvi_add_test(test_vostbc_exports SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_exports.cpp
              LIBS VostBC vostbc_testkit)

# Nothing but the V1 functions is exported.
add_test(NAME vostbc_exports_only_v1
         COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:VostBC> -P ${CMAKE_CURRENT_LIST_DIR}/scripts/CheckExports.cmake)

# The outputs' bytes against recorded SHA-256 values.
find_package(OpenSSL REQUIRED)
orvi_add_test(test_vostbc_identity SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_identity.cpp
              LIBS VostBC vostbc_testkit OpenSSL::Crypto)

# Instances on eight threads at once.
orvi_add_test(test_vostbc_threads SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_threads.cpp
              LIBS VostBC vostbc_testkit)

# The reference printer lookup against a print server that never answers.
orvi_add_test(test_vostbc_hungserver SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_hungserver.cpp
              LIBS VostBC vostbc_testkit)

# Outputs refused with the library's code, the old file kept.
orvi_add_test(test_vostbc_refusals SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_refusals.cpp
              LIBS VostBC vostbc_testkit)
