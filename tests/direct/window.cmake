# The direct I/O window, offscreen, on the simulator.
vrx2_add_gtest(test_direkt_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_direkt_window.cpp
  LIBS vrx2direct_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)
# The log viewer, on a log the window wrote while sampling the simulator.
vrx2_add_gtest(test_log_ansicht SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_log_ansicht.cpp
  LIBS vrx2direct_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)
