orvi_add_test(test_doc_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_doc_commands.cpp LIBS orvilab)
add_dependencies(test_doc_commands orvilab_vdb)
