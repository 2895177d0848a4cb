#include "base/services.h"

#include <map>

bool gHilfeAktiv = false;

namespace {
std::map<int, shell::FehlerAnzeige> &anzeigen() {
    static std::map<int, shell::FehlerAnzeige> m;
    return m;
}
int gNextId = 1;
int gLetzterFehler = 0;
} // namespace

void ComFehlerSetzen(int code) {
    gLetzterFehler = code;
    // Displays are shown in registration order (curve, connection,
    // characteristic, direct I/O).
    for (auto &[id, show] : anzeigen())
        show(code);
}

namespace shell {

int addFehlerAnzeige(FehlerAnzeige display) {
    int id = gNextId++;
    anzeigen()[id] = std::move(display);
    return id;
}

void removeFehlerAnzeige(int id) { anzeigen().erase(id); }

int letzterComFehler() { return gLetzterFehler; }

} // namespace shell
