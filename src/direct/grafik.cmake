# A log's columns drawn against time (QCustomPlot): the log viewer and vrx2ctl.
add_library(vrx2loggrafik STATIC ${CMAKE_CURRENT_LIST_DIR}/log_grafik.cpp)
target_include_directories(vrx2loggrafik PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2loggrafik PUBLIC vrx2direct vrx2ui_gui Qt6::Widgets QCustomPlotQt6::QCustomPlotQt6)
