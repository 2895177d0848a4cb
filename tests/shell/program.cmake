# The program's windows working together, offscreen.
vrx2_add_qtest(test_shell SOURCES test_shell.cpp LIBS vrx2program_gui vrx2testsupport)

# Not a test: screenshots of every window for looking at the layout.
add_executable(shell_ansicht ansicht.cpp)
target_link_libraries(shell_ansicht PRIVATE vrx2program_gui)

# Transfers in the whole program on its paced simulated box, with the real
# progress dialog.
vrx2_add_gtest(test_uebertragung SOURCES test_uebertragung.cpp
  LIBS vrx2program_gui vrx2testsupport vrx2fenstertest Qt6::Test)
target_compile_definitions(test_uebertragung PRIVATE VRX2_PROGRAMM="$<TARGET_FILE:vrx2dadaduvad>")
add_dependencies(test_uebertragung vrx2dadaduvad)
