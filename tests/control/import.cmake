find_package(SQLite3 REQUIRED)
orvi_add_test(test_doc_shared
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/import/ImportFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/import/test_doc_field_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_doc_filters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_ufd_label_fields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_set_barcode_from_item_prm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_doc_import_options.cpp
  LIBS orvilab)
orvi_add_test(test_doc_import
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/import/DocImportFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/import/test_read_documents_kinds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_read_documents_cases.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_doc_line_tools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import/test_doc_import_card.cpp
  LIBS orvilab orvi_ado orvi_jet SQLite::SQLite3)
add_dependencies(test_doc_import democompany orvilab_vdb)

orvi_add_test(test_item_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/import/ItemImportFixture.h ${CMAKE_CURRENT_LIST_DIR}/import/test_item_import.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_item_import democompany orvilab_vdb)
orvi_add_test(test_item_commands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/import/ItemImportFixture.h ${CMAKE_CURRENT_LIST_DIR}/import/test_item_commands.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_item_commands democompany orvilab_vdb)
orvi_add_test(test_items_by_docs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/import/DocImportFixture.h ${CMAKE_CURRENT_LIST_DIR}/import/test_items_by_docs.cpp
  LIBS orvilab orvi_ado orvi_jet SQLite::SQLite3)
add_dependencies(test_items_by_docs democompany orvilab_vdb)
