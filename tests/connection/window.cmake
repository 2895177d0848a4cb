# The connection window, offscreen, on the simulator.
vrx2_add_gtest(test_com_window SOURCES test_com_window.cpp
  LIBS vrx2connection_gui vrx2sim vrx2testsupport Qt6::Test)
