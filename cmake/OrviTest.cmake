# orvi_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>] [LABELS <labels...>])
# Builds one GoogleTest executable and registers each of its tests with CTest.
# Every test runs with Qt's offscreen platform so that real widgets work without a display.
find_package(GTest REQUIRED)
include(GoogleTest)

function(orvi_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ORVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORVI_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;${T_ENV}"
      LABELS "${T_LABELS}"
      TIMEOUT 300)
endfunction()
