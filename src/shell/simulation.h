#pragma once
// The built-in simulated box of `vrx2dadaduvad --simulate`: a simulator on a
// pseudo-terminal in this process, with COM1 bound to it. The binding is not
// a device path, so the settings file never records the terminal.
//
// Kept free of Qt headers: the simulator's names clash with Qt's keywords.

#include <string>

namespace shell {

// The pace of the built-in box: the line's 9600 baud, so that transfers take
// the time they take on a real line.
constexpr int kSimBaudStandard = 9600;

// Starts the box and binds COM1; false when the terminal could not be set
// up. *meldung receives the terminal's path or the error. baud 0 answers at
// memory speed (tests).
bool SimulationStarten(std::string *meldung, int baud = kSimBaudStandard);
// Unbinds COM1 and stops the box (nothing when none runs).
void SimulationBeenden();

} // namespace shell
