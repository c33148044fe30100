orvi_add_test(test_doc_prep
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/doc_prep/DocPrepFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/doc_prep/test_doc_line_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/doc_prep/test_prepare_doc_labels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/doc_prep/test_prepare_demo_company.cpp
  LIBS orvilab orvi_ado orvi_jet SQLite::SQLite3)
add_dependencies(test_doc_prep democompany orvilab_vdb)
