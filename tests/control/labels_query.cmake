orvi_add_test(test_labels_query SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_labels_query.cpp LIBS orvilab)
add_dependencies(test_labels_query orvilab_vdb)
