# Simulator launcher for tests that use the real pseudo-terminal.
add_library(vrx2simprocess STATIC ${CMAKE_CURRENT_LIST_DIR}/sim_process.cpp)
target_include_directories(vrx2simprocess PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(vrx2simprocess PRIVATE VRX2_SIM_EXECUTABLE="$<TARGET_FILE:vrx2-sim>")
target_link_libraries(vrx2simprocess PUBLIC vrx2sim)
add_dependencies(vrx2simprocess vrx2-sim)
