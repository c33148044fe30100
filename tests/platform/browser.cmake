# The page window in a real Qt WebEngine, offscreen.
# Qt WebEngine's own code frees some objects with a size other than the one
# they were made with; the address sanitizer's check of that is turned off
# for the programs that run the engine.
set(ORVI_WEBENGINE_TEST_ENV "ASAN_OPTIONS=new_delete_type_mismatch=0")
orvi_add_test(test_page_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_window.cpp
              LIBS orvi_browser Qt6::Test ENVIRONMENT ${ORVI_WEBENGINE_TEST_ENV})
