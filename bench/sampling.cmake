# bench_sampling: CPU of input reads through the device link against the
# separate simulator process, side by side (prints figures).
if(TARGET vrx2simprocess)
  add_executable(bench_sampling ${CMAKE_CURRENT_LIST_DIR}/bench_sampling.cpp)
  target_link_libraries(bench_sampling PRIVATE vrx2device vrx2simprocess Qt6::Core)
endif()
if(TARGET vrx2simprocess AND TARGET vrx2direct_gui)
  add_executable(bench_sampling_window ${CMAKE_CURRENT_LIST_DIR}/bench_sampling_window.cpp)
  target_link_libraries(bench_sampling_window PRIVATE vrx2direct_gui vrx2simprocess Qt6::Widgets Qt6::Test)
endif()
