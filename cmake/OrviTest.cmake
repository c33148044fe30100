# orvi_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [ENVIRONMENT <VAR=value...>]
#               [RESOURCE_LOCK <names...>])
# Builds one GoogleTest executable and registers each of its tests with CTest.
# The shared test entry point (tests/support/TestMain.cpp) selects Qt's
# offscreen platform so that real widgets work without a display.
find_package(GTest REQUIRED)
include(GoogleTest)

add_library(orvi_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(orvi_test_main PUBLIC GTest::gtest GTest::gmock)

function(orvi_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;RESOURCE_LOCK" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} orvi_test_main)
  target_compile_definitions(${name} PRIVATE
    ORVI_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORVI_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(props TIMEOUT 300)
  # Tests that share something outside themselves (a printer queue) never run
  # at once: each holds the locks it names. Tests that print to the PDF queue
  # find their job among the queue's output files; two such programs at once
  # would take each other's files, so they hold the queue's lock whether they
  # name it or not. A program prints when a source names the queue or includes
  # the queue's test helper (tests/support/PdfQueue.h). The locks go in one
  # property: a second one would replace the first.
  set(locks ${T_RESOURCE_LOCK})
  foreach(src ${T_SOURCES})
    if(EXISTS ${src})
      file(STRINGS ${src} hits REGEX "OrvilabPDF|support/PdfQueue\\.h" LIMIT_COUNT 1)
      if(hits)
        list(APPEND locks OrvilabPDF)
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES locks)
  if(locks)
    list(APPEND props RESOURCE_LOCK "${locks}")
  endif()
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
