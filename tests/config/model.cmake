vrx2_add_gtest(test_konfig
  SOURCES test_konfig.cpp
  LIBS vrx2config vrx2testsupport Qt6::Core)
target_include_directories(test_konfig PRIVATE ${PROJECT_SOURCE_DIR}/tests)
