# Memory image, transfer to and from the box, curve files and text exchange.
add_library(vrx2curves_io STATIC
  kurven_datei.cpp
  kurven_format.cpp
  kurven_image.cpp
  kurven_text.cpp
  kurven_transfer.cpp
)
target_include_directories(vrx2curves_io PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2curves_io PUBLIC vrx2curves vrx2config vrx2device vrx2services vrx2dialogs Qt6::Core)
