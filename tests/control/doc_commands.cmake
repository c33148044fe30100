orvi_add_test(test_doc_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_doc_commands.cpp LIBS orvilab SQLite::SQLite3)
add_dependencies(test_doc_commands democompany orvilab_vdb)
