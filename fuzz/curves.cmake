# Curve generator: the ".vxr" loader, the text import and the memory image decoder.
if(COMMAND vrx2_add_fuzz)
  vrx2_add_fuzz(curves_vxr
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/curves/fuzz_vxr.cpp
    LIBS vrx2curves_io
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/curves/corpus_vxr)
  vrx2_add_fuzz(curves_import
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/curves/fuzz_import.cpp
    LIBS vrx2curves_io
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/curves/corpus_import)
  vrx2_add_fuzz(curves_image
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/curves/fuzz_image.cpp
    LIBS vrx2curves_io
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/curves/corpus_image)
endif()
