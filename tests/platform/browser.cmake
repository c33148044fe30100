# The page window in a real Qt WebEngine, offscreen.
orvi_add_test(test_page_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_page_window.cpp
              LIBS orvi_browser Qt6::Test)
