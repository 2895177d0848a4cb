# The measurement log and its clock, and reading logs back (no widgets).
add_library(vrx2direct STATIC messlog.cpp clock.cpp log_lesen.cpp)
target_include_directories(vrx2direct PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2direct PUBLIC Qt6::Core vrx2config vrx2dialogs)
