orvi_add_test(test_card_field_helpers SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors/test_card_field_helpers.cpp
  LIBS orvilab Qt6::Test)
orvi_add_test(test_edit_forms SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors/test_edit_forms.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_edit_forms democompany orvilab_vdb)
orvi_add_test(test_account_defs SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors/test_account_defs.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_account_defs democompany orvilab_vdb)
orvi_add_test(test_editor_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors/test_editor_commands.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_editor_commands democompany orvilab_vdb)
orvi_add_test(test_card_tabs SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors/test_card_tabs.cpp LIBS orvilab Qt6::Test)
