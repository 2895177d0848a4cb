# Curve model and editing operations (no widgets). The memory image, transfer
# and files (io.cmake) add their sources to the same library.
add_library(vrx2curves STATIC
  kurven_model.cpp
  kurven_edit.cpp
  kurven_signal.cpp
  kurven_abspielen.cpp
  kurven_zug.cpp
)
target_include_directories(vrx2curves PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2curves PUBLIC vrx2config vrx2dialogs vrx2plotausduennen)
