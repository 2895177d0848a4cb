# The scaling record, its conversions, its settings keys and the ".vxo" file.
add_library(vrx2config STATIC konfig.cpp text1252.cpp)
target_include_directories(vrx2config PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2config PUBLIC Qt6::Core vrx2settings vrx2dialogs)
