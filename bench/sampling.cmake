# bench_sampling: CPU of input reads through the device link against the
# separate simulator process, side by side (prints figures).
if(TARGET vrx2simprocess)
  add_executable(bench_sampling ${CMAKE_CURRENT_LIST_DIR}/bench_sampling.cpp)
  target_link_libraries(bench_sampling PRIVATE vrx2device vrx2simprocess Qt6::Core)
endif()
