#pragma once
// Error codes and their German and English texts. A code is a negative int;
// code / 1000 (truncated) is its class, which selects the text.

#include <string>

// The message of the code's class in the current language. Points into a
// static buffer that the next call overwrites.
const char *QEL_Fehlermeldung(int code);
// Modal pop-up "Fehler #<abs code>" (English: "Error #...") with the message,
// through the dialogs interface; nothing for class -6.
void QEL_Fehlerpopup(int code);
// The same with the caller's title followed by " #<abs code>".
void QEL_Fehlerpopup2(int code, const char *title);
// A detail that belongs to a code as it was last raised (the device and
// reason of a failed open, a device that went away). The pop-ups, the error
// displays and vrx2ctl show it below the code's message while that code is
// shown; raising the code again without a detail must pass "" to drop it.
void QEL_FehlerdetailSetzen(int code, const std::string &detail);
// The code's message, followed on a new line by its detail if it has one.
std::string QEL_Fehlertext(int code);
// 2 selects English, anything else German.
void QEL_Fehlersprache(int language);

// The class of a code (code / 1000, truncated toward zero).
constexpr int QEL_Fehlerklasse(int code) { return code / 1000; }
