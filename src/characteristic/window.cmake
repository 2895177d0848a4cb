# The characteristic window (widgets), apart from the model library.
add_library(vrx2kennlinie_gui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kennl_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kennl_window_befehle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kennl_window_maus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kennl_window_zeichnen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kennl_window_sicht.cpp)
target_include_directories(vrx2kennlinie_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2kennlinie_gui PUBLIC vrx2kennlinie vrx2connection vrx2config vrx2ui_gui vrx2settings
  Qt6::Widgets QCustomPlotQt6::QCustomPlotQt6)
target_sources(vrx2kennlinie_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/kennl_window_tasten.cpp)
