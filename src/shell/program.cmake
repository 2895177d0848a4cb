# The shell's windows: panel handles, child switching, main and info window,
# resize rule, status mirroring (vrx2panels_gui, usable by every window) ...
add_library(vrx2panels_gui STATIC panels.cpp main_window.cpp)
target_include_directories(vrx2panels_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2panels_gui PUBLIC vrx2ui_gui vrx2services)

# ... start-up and the creation of every window (vrx2program_gui, which links
# all window libraries) and the program itself.
add_library(vrx2program_gui STATIC programm.cpp simulation.cpp)
target_include_directories(vrx2program_gui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2program_gui PUBLIC vrx2panels_gui vrx2config_gui vrx2connection_gui vrx2direct_gui vrx2curves_gui vrx2kennlinie_gui vrx2settings vrx2device vrx2sim)

add_executable(vrx2dadaduvad main.cpp)
target_link_libraries(vrx2dadaduvad PRIVATE vrx2program_gui)
# At the top of the build directory, where `make run` starts it.
set_target_properties(vrx2dadaduvad PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
