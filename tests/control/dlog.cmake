find_package(SQLite3 REQUIRED)
orvi_add_test(test_packing_session SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_packing_session.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_packing_session orvilab_vdb)
orvi_add_test(test_doc_packing_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_doc_packing_form.cpp
  LIBS orvilab orvi_ado orvi_jet Qt6::Test SQLite::SQLite3)
add_dependencies(test_doc_packing_form democompany orvilab_vdb)
orvi_add_test(test_pack_doc_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_pack_doc_file.cpp LIBS orvilab)
orvi_add_test(test_dlog_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_dlog_pages.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_dlog_pages orvilab_vdb)
orvi_add_test(test_dlog_forms SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_dlog_forms.cpp
  LIBS orvilab orvi_jet orvi_ado SQLite::SQLite3)
add_dependencies(test_dlog_forms orvilab_vdb)
orvi_add_test(test_packing_kill SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_packing_kill.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3)
add_dependencies(test_packing_kill orvilab_vdb)
# The route and report pages read back in Qt WebEngine (its address-sanitizer
# switch as the other engine tests set it).
orvi_add_test(test_dlog_pages_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_dlog_pages_engine.cpp
  LIBS orvilab orvi_jet SQLite::SQLite3 Qt6::Test ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
add_dependencies(test_dlog_pages_engine orvilab_vdb)
# A scan printing its pack label to the PDF queue "OrvilabPDF" (run alone
# among the printing tests; the engine's address-sanitizer switch as the
# other engine tests set it).
orvi_add_test(test_pack_label_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/dlog/test_pack_label_print.cpp
  LIBS orvilab orvi_ado orvi_jet SQLite::SQLite3 Qt6::Test
  ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0" RESOURCE_LOCK OrvilabPDF)
add_dependencies(test_pack_label_print democompany orvilab_vdb VostBC)
