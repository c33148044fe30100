orvi_add_test(test_jet
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/jet/test_jet_values.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jet/test_jet_database.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jet/test_jet_functions.cpp
  LIBS orvi_jet)
