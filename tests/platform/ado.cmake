orvi_add_test(test_ado
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ado.cpp ${CMAKE_CURRENT_LIST_DIR}/ado_test_servers.cpp
  LIBS orvi_ado)
add_dependencies(test_ado democompany)
