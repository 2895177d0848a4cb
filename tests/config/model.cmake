vrx2_add_gtest(test_konfig
  SOURCES test_konfig.cpp
  LIBS vrx2config vrx2testsupport Qt6::Core)
target_include_directories(test_konfig PRIVATE ${PROJECT_SOURCE_DIR}/tests)

if(TARGET vrx2ctl)
  vrx2_add_gtest(test_cmd_config
    SOURCES test_cmd_config.cpp
    LIBS vrx2config Qt6::Core)
  target_compile_definitions(test_cmd_config PRIVATE VRX2CTL_EXECUTABLE="$<TARGET_FILE:vrx2ctl>")
  add_dependencies(test_cmd_config vrx2ctl)
endif()
