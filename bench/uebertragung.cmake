# bench_uebertragung: a full curve write at 9600 baud under the real progress
# dialog: event-loop blocks, progress steps, CPU, status poll on and off.
add_executable(bench_uebertragung ${CMAKE_CURRENT_LIST_DIR}/bench_uebertragung.cpp)
target_link_libraries(bench_uebertragung PRIVATE vrx2curves_io vrx2connection vrx2ui_gui Qt6::Widgets)
target_compile_definitions(bench_uebertragung PRIVATE VRX2_SIM_PROGRAMM="$<TARGET_FILE:vrx2-sim>")
add_dependencies(bench_uebertragung vrx2-sim)
