vrx2_add_gtest(test_messlog
  SOURCES test_messlog.cpp
  LIBS vrx2direct vrx2testsupport Qt6::Core)

# Reading logs back and the CSV export.
vrx2_add_gtest(test_log_lesen
  SOURCES test_log_lesen.cpp
  LIBS vrx2direct vrx2testsupport Qt6::Core)

# vrx2ctl log plot|csv, run as a program.
vrx2_add_gtest(test_log_cli
  SOURCES test_log_cli.cpp
  LIBS Qt6::Gui)
target_compile_definitions(test_log_cli PRIVATE VRX2CTL="$<TARGET_FILE:vrx2ctl>")
add_dependencies(test_log_cli vrx2ctl)
