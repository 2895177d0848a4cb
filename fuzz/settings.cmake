# The settings file reader (with the configuration's keys on top).
if(COMMAND vrx2_add_fuzz)
  vrx2_add_fuzz(settings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings/fuzz_settings.cpp
    LIBS vrx2config vrx2settings
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/settings/corpus)
endif()
