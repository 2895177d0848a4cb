# The direct I/O window and the log viewer it opens.
add_library(vrx2direct_gui STATIC ${CMAKE_CURRENT_LIST_DIR}/direkt_window.cpp ${CMAKE_CURRENT_LIST_DIR}/log_ansicht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direkt_datei.cpp)
target_include_directories(vrx2direct_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2direct_gui PUBLIC vrx2direct vrx2loggrafik vrx2connection vrx2config vrx2ui_gui vrx2settings Qt6::Widgets)
