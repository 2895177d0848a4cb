# Memory image, transfer, files and text exchange.
vrx2_add_gtest(test_kurven_io
  SOURCES io_main.cpp test_kurven_image.cpp test_kurven_transfer.cpp test_kurven_datei.cpp test_kurven_text.cpp
  LIBS vrx2curves_io vrx2sim vrx2testsupport)
