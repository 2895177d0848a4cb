#pragma once
// Shell services that model code may call without knowing about windows.
//
// ComFehlerSetzen shows (code != 0) or clears (code == 0) the communication
// error on every registered error display; the windows register their
// displays at start-up, tests register a recorder. gHilfeAktiv is the
// direct-help flag that every control handler tests first.

#include <functional>

extern bool gHilfeAktiv;

void ComFehlerSetzen(int code);

namespace shell {

using FehlerAnzeige = std::function<void(int code)>;

// Registers a display; returns an id for removeFehlerAnzeige.
int addFehlerAnzeige(FehlerAnzeige display);
void removeFehlerAnzeige(int id);
// The code last passed to ComFehlerSetzen (0 at start).
int letzterComFehler();

} // namespace shell
