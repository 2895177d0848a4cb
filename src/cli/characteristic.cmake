# vrx2ctl characteristic image|send|read|select|export|import
list(APPEND VRX2CTL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmd_characteristic.cpp)
list(APPEND VRX2CTL_LIBS vrx2kennlinie)
