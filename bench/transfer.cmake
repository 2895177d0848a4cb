# bench_transfer: memory transfer against the paced simulator (prints figures).
add_executable(bench_transfer ${CMAKE_CURRENT_LIST_DIR}/bench_transfer.cpp)
target_link_libraries(bench_transfer PRIVATE vrx2device vrx2sim Qt6::Core)
