#pragma once
// Drop-downs (combo boxes) under the usual rule of desktop programs: a wheel
// notch over a closed drop-down changes it only while it has the focus, and
// the wheel never gives it the focus. Otherwise the wheel that scrolls past
// a window would change whatever drop-down the pointer crosses.

class QComboBox;

namespace ui {

// Installs the rule for every drop-down of the program (an application-wide
// event filter); once is enough, later calls do nothing.
void installDropDownRule();

// For a drop-down whose choice starts an action (the port, the address):
// it emits activated only for a committed choice: an item picked in the
// open list, or a value reached with the wheel or the keys and then
// confirmed with Enter or by leaving the drop-down. Escape, or the window
// being hidden before that, puts the last committed value back.
void nurBestaetigteWahl(QComboBox *ring);

} // namespace ui
