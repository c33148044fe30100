# The label output: label definition, barcode bitmaps, label page, check list.
# Qt WebEngine's own code frees some objects with a size other than the one
# they were made with; the address sanitizer's check of that is turned off
# for the programs that run the engine.
set(ORVI_WEBENGINE_TEST_ENV "ASAN_OPTIONS=new_delete_type_mismatch=0")
orvi_add_test(test_label_def_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_label_def_store.cpp LIBS orvilab)
orvi_add_test(test_page_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_page_files.cpp LIBS orvilab)
orvi_add_test(test_barcode_bitmaps SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_barcode_bitmaps.cpp
              LIBS orvilab vostbc_testkit)
add_dependencies(test_barcode_bitmaps VostBC)
orvi_add_test(test_label_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_label_page.cpp LIBS orvilab)
orvi_add_test(test_label_page_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_label_page_engine.cpp
              LIBS orvilab vostbc_testkit SQLite::SQLite3 Qt6::Test
              ENVIRONMENT ${ORVI_WEBENGINE_TEST_ENV})
add_dependencies(test_label_page_engine democompany orvilab_vdb VostBC)
orvi_add_test(test_label_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_label_commands.cpp
              LIBS orvilab SQLite::SQLite3 Qt6::Test
              ENVIRONMENT ${ORVI_WEBENGINE_TEST_ENV})
add_dependencies(test_label_commands democompany orvilab_vdb VostBC)
orvi_add_test(test_label_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_label_print.cpp
              LIBS orvilab SQLite::SQLite3 Qt6::Test
              ENVIRONMENT ${ORVI_WEBENGINE_TEST_ENV} RESOURCE_LOCK OrvilabPDF)
add_dependencies(test_label_print democompany orvilab_vdb VostBC)
orvi_add_test(test_doc_labels_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_doc_labels_engine.cpp
              LIBS orvilab orvi_ado vostbc_testkit SQLite::SQLite3 Qt6::Test
              ENVIRONMENT ${ORVI_WEBENGINE_TEST_ENV})
add_dependencies(test_doc_labels_engine democompany orvilab_vdb VostBC)
# The information pages of the company database and of the local databases.
orvi_add_test(test_sbo_info SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_sbo_info.cpp
              LIBS orvilab SQLite::SQLite3 Qt6::Test)
add_dependencies(test_sbo_info democompany orvilab_vdb)
orvi_add_test(test_orvi_info SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_orvi_info.cpp
              LIBS orvilab SQLite::SQLite3 Qt6::Test)
add_dependencies(test_orvi_info democompany orvilab_vdb)
orvi_add_test(test_info_pages_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_info_pages_engine.cpp
              LIBS orvilab SQLite::SQLite3 Qt6::Test ENVIRONMENT ${ORVI_WEBENGINE_TEST_ENV})
add_dependencies(test_info_pages_engine democompany orvilab_vdb)
