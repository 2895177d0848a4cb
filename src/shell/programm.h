#pragma once
// Start-up and shut-down of the program, and the creation of its windows.

namespace shell {

// Creates the main window and, as its children, the connection,
// configuration, direct I/O, curve, characteristic and info windows, and
// wires window switching, quitting, the settings file's window sections and
// the rescaling after a configuration change. 0, or -1 when a window could
// not be created.
int LadePanels();
// Deletes the windows again (after DeinitialisierePanels).
void EntladePanels();

// Start-up after the application object exists: windows, error language,
// settings file (a failure is shown, the windows keep their defaults), the
// windows' initialisation (a failure is shown and ends with -1), the main
// window's start size, and the main window shown. 0 or -1.
int Hochfahren();
// Shut-down after the event loop: settings file written (a failure is shown
// and returned), windows cleaned up and deleted.
int Herunterfahren();

// The whole program: start-up, event loop, shut-down. Options:
// --simulate  starts a simulated box in-process and binds COM1 to it.
// Returns 0 after a normal end, -1 when start-up failed.
int Programm(int argc, char **argv);

} // namespace shell
