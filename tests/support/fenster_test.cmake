# Input as a person gives it (eingabe.h): typing into fields, wheel notches.
add_library(vrx2eingabe STATIC ${CMAKE_CURRENT_LIST_DIR}/eingabe.cpp)
target_include_directories(vrx2eingabe PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vrx2eingabe PUBLIC Qt6::Widgets Qt6::Test)

# What the window tests share (fenster_test.h): control lookup, the test
# program's main, the child-window fixture.
add_library(vrx2fenstertest STATIC ${CMAKE_CURRENT_LIST_DIR}/fenster_test.cpp)
target_include_directories(vrx2fenstertest PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vrx2fenstertest PUBLIC vrx2testsupport vrx2eingabe vrx2connection vrx2config vrx2sim vrx2device vrx2services vrx2ui_gui Qt6::Widgets Qt6::Test GTest::gtest)
