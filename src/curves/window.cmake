# The curve generator window, and the toolbar pictures beside the program.
add_library(vrx2curves_gui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window_befehle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window_maus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window_zeichnen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window_sicht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window_signal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_window_komfort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kurven_vorschau.cpp)
target_include_directories(vrx2curves_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2curves_gui PUBLIC vrx2curves_io vrx2curves vrx2connection vrx2config vrx2ui_gui vrx2settings
  Qt6::Widgets QCustomPlotQt6::QCustomPlotQt6)

# The editor windows read their toolbar pictures from "buttons" beside the
# program; the program sits at the top of the build directory.
add_custom_target(vrx2_buttons ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/buttons ${CMAKE_BINARY_DIR}/buttons
  COMMENT "Copying the toolbar pictures beside the program")
add_dependencies(vrx2curves_gui vrx2_buttons)
