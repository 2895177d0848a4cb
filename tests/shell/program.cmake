# The program's windows working together, offscreen.
vrx2_add_qtest(test_shell SOURCES test_shell.cpp LIBS vrx2program_gui vrx2testsupport)
