# vrx2ctl curves image|send|read|export|import
list(APPEND VRX2CTL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmd_curves.cpp)
list(APPEND VRX2CTL_LIBS vrx2curves_io)
