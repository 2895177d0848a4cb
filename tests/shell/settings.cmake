vrx2_add_gtest(test_settings
  SOURCES test_ini_file.cpp
  LIBS vrx2settings Qt6::Core)
target_include_directories(test_settings PRIVATE ${PROJECT_SOURCE_DIR}/tests)
