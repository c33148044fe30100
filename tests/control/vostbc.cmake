# The control library's side of the barcode library: the run-time binding, the
# QPainter drawing target and the clipboard.
orvi_add_test(test_vostbc_control SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_vostbc_control.cpp
              LIBS orvilab vostbc_testkit)
target_include_directories(test_vostbc_control PRIVATE ${CMAKE_SOURCE_DIR}/tests/barcode)
add_dependencies(test_vostbc_control VostBC)
