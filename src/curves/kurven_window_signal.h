#pragma once
// The curve window's "Bearbeiten" items for generated sections: the submenu
// "Signal einfügen" (sine, triangle, square, ramp at the cursor, in the
// toolbar's time base), "Markierung wiederholen ..." and "Markierung
// skalieren/verschieben ...". Each asks with its form dialog and is one
// undoable edit of the current curve (kurven_signal.h).

class QMenu;

namespace curves {

class KurvenWindow;

// Appends the items, after a separator, to the window's "Bearbeiten" menu.
void SignalMenueAufbauen(KurvenWindow &fenster, QMenu *bearbeiten);

} // namespace curves
