# The configuration window.
add_library(vrx2config_gui STATIC konfig_window.cpp)
target_include_directories(vrx2config_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2config_gui PUBLIC vrx2config vrx2ui_gui vrx2settings)
