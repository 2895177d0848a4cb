# The ".vxo" configuration file loader.
if(COMMAND vrx2_add_fuzz)
  vrx2_add_fuzz(config
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/config/fuzz_vxo.cpp
    LIBS vrx2config
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/config/corpus)
endif()
