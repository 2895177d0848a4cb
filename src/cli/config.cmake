# vrx2ctl config FILE.vxo
list(APPEND VRX2CTL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmd_config.cpp)
list(APPEND VRX2CTL_LIBS vrx2config)
