# The characteristic window, offscreen, on the simulator; its view arithmetic;
# mouse, keyboard and dialogs as a user meets them.
vrx2_add_gtest(test_kennl_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kennl_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_kennl_window_eingabe.cpp
  LIBS vrx2kennlinie_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)
vrx2_add_gtest(test_kennl_window_komfort SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kennl_window_komfort.cpp
  LIBS vrx2kennlinie_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)
