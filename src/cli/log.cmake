# vrx2ctl log plot|csv
list(APPEND VRX2CTL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmd_log.cpp)
list(APPEND VRX2CTL_LIBS vrx2loggrafik)
