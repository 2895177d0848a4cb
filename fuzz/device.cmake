# Reply bytes of every reading command of the device link (device developer).
if(COMMAND vrx2_add_fuzz AND TARGET vrx2fakeport)
  vrx2_add_fuzz(device
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/device/fuzz_antworten.cpp
    LIBS vrx2fakeport vrx2device
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/device/corpus)
endif()
