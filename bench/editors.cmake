# bench_editor_drawing: the curve and characteristic editor windows offscreen,
# smallest against largest data, per zoom, scroll and drag move (prints figures).
add_executable(bench_editor_drawing ${CMAKE_CURRENT_LIST_DIR}/bench_editor_drawing.cpp)
target_link_libraries(bench_editor_drawing PRIVATE vrx2curves_gui vrx2kennlinie_gui Qt6::Widgets)
