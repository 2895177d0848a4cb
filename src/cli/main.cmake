# vrx2ctl: the common options and device commands (this file), plus the
# command files other subsystems listed in VRX2CTL_SOURCES / VRX2CTL_LIBS.
add_executable(vrx2ctl
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmd_device.cpp
  ${VRX2CTL_SOURCES})
target_include_directories(vrx2ctl PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2ctl PRIVATE vrx2device Qt6::Core ${VRX2CTL_LIBS})
