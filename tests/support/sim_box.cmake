# The in-process simulated box opened as COM1, for the transfer tests.
add_library(vrx2simbox STATIC ${CMAKE_CURRENT_LIST_DIR}/sim_box.cpp)
target_include_directories(vrx2simbox PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2simbox PUBLIC vrx2sim vrx2device vrx2services GTest::gtest)
