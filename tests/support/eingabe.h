#pragma once
// Input the way a person gives it, for window tests: typing into a field
// through the keyboard, and a wheel notch as the mouse sends it.

#include <QString>

class QWidget;

namespace testsupport {

// How a typed entry ends.
enum class Abschluss { Enter, Tab, Klick };

// Clicks into the field, selects its text with Ctrl+A, types text and ends
// with Enter, with Tab, or by a click on another widget (which then has the
// focus); the field's window is made active first, as a person's would be.
void eintippen(QWidget *feld, const QString &text, Abschluss ende = Abschluss::Enter,
               QWidget *anderes = nullptr);

// Turns the wheel by the given notches over the middle of w (positive: away
// from the user), as a spontaneous event from the window system: Qt gives
// the focus to a widget that takes it by the wheel before delivering it.
void radDrehen(QWidget *w, int rasten);

} // namespace testsupport
