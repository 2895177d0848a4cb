# Curve model and editing operations.
vrx2_add_gtest(test_kurven_model
  SOURCES test_kurven_model.cpp
  LIBS vrx2curves vrx2testsupport)

vrx2_add_gtest(test_kurven_edit
  SOURCES test_kurven_edit.cpp
  LIBS vrx2curves vrx2testsupport)

# Allocation failures: replaces operator new, so it is a binary of its own.
vrx2_add_gtest(test_kurven_speicher
  SOURCES test_kurven_speicher.cpp
  LIBS vrx2curves vrx2testsupport)

# Generated sections: signals, repeating and scaling the mark.
vrx2_add_gtest(test_kurven_signal
  SOURCES test_kurven_signal.cpp
  LIBS vrx2curves_io vrx2testsupport)

# What the box plays: the preview against the simulated box.
vrx2_add_gtest(test_kurven_abspielen
  SOURCES test_kurven_abspielen.cpp
  LIBS vrx2curves_io vrx2sim)

# What the editor's plots are handed of a curve: the column walk against the segment walk.
vrx2_add_gtest(test_kurven_zug
  SOURCES test_kurven_zug.cpp
  LIBS vrx2curves vrx2testsupport)
