# Reading measurement logs back (the log viewer, vrx2ctl log).
if(COMMAND vrx2_add_fuzz)
  vrx2_add_fuzz(log
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/direct/fuzz_log.cpp
    LIBS vrx2direct
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/direct/corpus)
endif()
