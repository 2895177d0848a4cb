# The curve generator window, offscreen, on the simulator; mouse, keyboard
# and dialogs as a user meets them.
vrx2_add_gtest(test_kurven_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kurven_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_kurven_window_eingabe.cpp
  LIBS vrx2curves_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)

# The window's items for signals, repeating and scaling the mark.
vrx2_add_gtest(test_kurven_signal_fenster SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kurven_signal_fenster.cpp
  LIBS vrx2curves_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)

# The output preview beside the curve generator.
vrx2_add_qtest(test_kurven_vorschau SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kurven_vorschau.cpp LIBS vrx2curves_gui)

# The window driven by wheel, view drags, keys and shortcuts; pictures,
# printing and the output preview.
vrx2_add_gtest(test_kurven_window_komfort SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kurven_window_komfort.cpp
  LIBS vrx2curves_gui vrx2sim vrx2testsupport vrx2fenstertest Qt6::Test)
