#pragma once
// The built-in simulated box of `vrx2dadaduvad --simulate`: a simulator on a
// pseudo-terminal in this process, with COM1 bound to it. The binding is not
// a device path, so the settings file never records the terminal.
//
// Kept free of Qt headers: the simulator's names clash with Qt's keywords.

#include <string>

namespace shell {

// Starts the box and binds COM1; false when the terminal could not be set
// up. *meldung receives the terminal's path or the error.
bool SimulationStarten(std::string *meldung);
// Unbinds COM1 and stops the box (nothing when none runs).
void SimulationBeenden();

} // namespace shell
