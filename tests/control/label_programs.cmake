# Label runs through external label programs (a recording automation double),
# the card's label program service, and the label designer form.
orvi_add_test(test_label_programs SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_label_programs.cpp
              LIBS orvilab orvi_ado SQLite::SQLite3 Qt6::Test
              ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
add_dependencies(test_label_programs democompany orvilab_vdb VostBC)
orvi_add_test(test_lab_def_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_lab_def_form.cpp LIBS orvilab)
orvi_add_test(test_lab_design_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/output/test_lab_design_page.cpp
              LIBS orvilab SQLite::SQLite3 Qt6::Test
              ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0" RESOURCE_LOCK OrvilabPDF)
add_dependencies(test_lab_design_page democompany orvilab_vdb VostBC)
