# The characteristic's ".vxe" loader, text import and slot decoder.
if(COMMAND vrx2_add_fuzz)
  vrx2_add_fuzz(kennlinie_vxe
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/characteristic/fuzz_vxe.cpp
    LIBS vrx2kennlinie
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/characteristic/corpus_vxe)
  vrx2_add_fuzz(kennlinie_import
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/characteristic/fuzz_import.cpp
    LIBS vrx2kennlinie
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/characteristic/corpus_import)
  vrx2_add_fuzz(kennlinie_slot
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/characteristic/fuzz_slot.cpp
    LIBS vrx2kennlinie
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/characteristic/corpus_slot)
endif()
