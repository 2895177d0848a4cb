# The scripted fake serial port (device developer).
add_library(vrx2fakeport STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_port.cpp)
target_include_directories(vrx2fakeport PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2fakeport PUBLIC vrx2device)
