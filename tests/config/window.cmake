# The configuration window, offscreen.
vrx2_add_qtest(test_konfig_window SOURCES test_konfig_window.cpp LIBS vrx2config_gui vrx2testsupport vrx2eingabe)
