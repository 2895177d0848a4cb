# The connection window, offscreen, on the simulator.
vrx2_add_gtest(test_com_window SOURCES test_com_window.cpp
  LIBS vrx2connection_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)

# Both windows inside the real program on its built-in simulator.
vrx2_add_gtest(test_program_windows SOURCES test_program_windows.cpp
  LIBS vrx2program_gui vrx2testsupport vrx2fenstertest Qt6::Test)
