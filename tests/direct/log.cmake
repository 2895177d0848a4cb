vrx2_add_gtest(test_messlog
  SOURCES test_messlog.cpp
  LIBS vrx2direct vrx2testsupport Qt6::Core)
