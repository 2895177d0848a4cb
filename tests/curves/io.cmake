# Memory image, transfer, files and text exchange.
vrx2_add_gtest(test_kurven_io
  SOURCES io_main.cpp test_kurven_image.cpp test_kurven_transfer.cpp test_kurven_datei.cpp test_kurven_text.cpp
  LIBS vrx2curves_io vrx2sim vrx2testsupport vrx2fakeport vrx2simbox)

# vrx2ctl curves ...: formats, exit codes, and send/read through the tool.
vrx2_add_gtest(test_kurven_cli
  SOURCES io_main.cpp test_kurven_cli.cpp
  LIBS vrx2curves_io vrx2simprocess vrx2testsupport)
target_compile_definitions(test_kurven_cli PRIVATE VRX2CTL="$<TARGET_FILE:vrx2ctl>")
add_dependencies(test_kurven_cli vrx2ctl)
