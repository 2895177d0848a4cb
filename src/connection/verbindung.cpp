#include "connection/verbindung.h"

#include "base/dialogs.h"
#include "base/ini_file.h"
#include "base/services.h"
#include "device/errors.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"

#include <cstring>

namespace connection {
namespace {

int sgComPort = kKeinPort;
int sgLetzterComPort = kKeinPort;
int sgVersuchterComPort = kKeinPort;
bool sgStatusabfrageMerker = false;
Bedienelemente sgElemente;
Anzeige *sgAnzeige = nullptr;

// Bit texts of status register 1 and 2, bit 0 first.
constexpr const char *kStatusbitTexte[] = {"Kurvengenerator aktiv", "Kennlinie aktiv", "extern gestartet",
                                           "Kurven verlangsamt"};
constexpr const char *kFehlerbitTexte[] = {"Speicherfehler", "Checksummenfehler", "Eeprom nicht bereit",
                                           "Daten nicht sinnvoll", "Kurvenauswahlfehler"};
// The pop-up text has room for 200 bytes, more than all lines together.
constexpr std::size_t kPopupTextMax = 200;

void zeigen() {
    if (sgAnzeige)
        sgAnzeige->zeigen();
}

void statusSpiegeln() {
    if (sgAnzeige)
        sgAnzeige->statusLedsSpiegeln(sgElemente.statusRegister1, sgElemente.statusRegister2,
                                      sgElemente.ledsGedimmt);
}

// Shows the open port on every window's connection picture.
void verbindungZeigen() {
    zeigen();
    if (sgAnzeige)
        sgAnzeige->verbindungZeigen(sgComPort);
}

// Poll on: LEDs undimmed, timer running, toggle on.
void statusabfrageEin() {
    StatusLEDsDimmen(false);
    sgElemente.timerAn = true;
    sgElemente.statusAn = true;
    zeigen();
}

// Poll off: LEDs dimmed, timer stopped, toggle off.
void statusabfrageAus() {
    StatusLEDsDimmen(true);
    sgElemente.timerAn = false;
    sgElemente.statusAn = false;
    zeigen();
}

// Class -403 ("Keine Antwort vom Gerät") codes of the exchanges this window
// runs, given when the device itself went away.
constexpr int kVerlorenStatus = -403142;
constexpr int kVerlorenId = -403012;
constexpr int kVerlorenGeraetefunktion = -403041;
constexpr int kVerlorenModus = -403167;

// A device that went away (USB adapter pulled, simulator ended) never answers
// on this handle again: the port is closed in the program's state, as a close
// would (so a running poll comes back with the next open), and the failure
// becomes the lost-line code with a text that says the device is gone. With
// the poll on, the port is reopened when the device returns. Other failures
// pass unchanged.
int geraetVerlorenPruefen(int fehler, int verlorenCode) {
    if (fehler == 0 || sgComPort == kKeinPort || !device::registry::deviceLost(sgComPort)) {
        if (fehler == verlorenCode)
            QEL_FehlerdetailSetzen(fehler, ""); // a silent box, not a lost device
        return fehler;
    }
    QEL_FehlerdetailSetzen(verlorenCode, device::registry::lostDeviceText(sgComPort));
    const bool pollAn = sgElemente.statusAn;
    ComPortSchliessen();
    sgElemente.port = kKeinPort;
    sgElemente.wartetAufGeraet = pollAn;
    sgElemente.geraetWeg = true;
    verbindungZeigen();
    return verlorenCode;
}

std::string bitsText(int reg, const char *const *texte, int anzahl) {
    std::string text;
    for (int bit = 0; bit < anzahl; ++bit) {
        if (!(reg & (1 << bit)))
            continue;
        std::string zeile = std::string(texte[bit]) + "\n";
        if (text.size() + zeile.size() > kPopupTextMax)
            break;
        text += zeile;
    }
    return text;
}

} // namespace

void setAnzeige(Anzeige *anzeige) {
    sgAnzeige = anzeige;
}
const Bedienelemente &bedienelemente() {
    return sgElemente;
}
void setPortWahl(int port) {
    sgElemente.port = port;
}
void setAdresse(char adresse) {
    sgElemente.adresse = adresse;
}
int letzterComPort() {
    return sgLetzterComPort;
}
int versuchterComPort() {
    return sgVersuchterComPort;
}
bool statusabfrageMerker() {
    return sgStatusabfrageMerker;
}

void zuruecksetzen() {
    ComPortSchliessen();
    sgLetzterComPort = kKeinPort;
    sgVersuchterComPort = kKeinPort;
    sgStatusabfrageMerker = false;
    sgElemente = Bedienelemente{};
    verbindungZeigen();
    statusSpiegeln();
}

int ComPortOeffnen() {
    const int wahl = sgElemente.port;
    // The user's own choice ends the wait for a lost device.
    sgElemente.wartetAufGeraet = false;
    sgElemente.geraetWeg = false;
    if (wahl == sgComPort)
        return 0;
    ComPortSchliessen();
    if (wahl != kKeinPort) {
        sgVersuchterComPort = wahl;
        const int fehler = QELVRX2_Open(wahl, kBaudrate);
        if (fehler != 0) {
            sgComPort = kKeinPort;
            return fehler;
        }
        QELVRX2_Timeout(wahl, kTimeoutSekunden); // a port without a time-out still works
        sgLetzterComPort = wahl;
    }
    sgComPort = wahl;
    // Only an opened port brings the remembered poll back: choosing "not
    // open" would otherwise start a poll whose first tick reports the closed
    // port as an error, for a close the user asked for.
    if (sgStatusabfrageMerker && wahl != kKeinPort)
        statusabfrageEin();
    return 0;
}

int ComPortSchliessen() {
    if (sgComPort == kKeinPort)
        return 0;
    sgStatusabfrageMerker = sgElemente.statusAn;
    statusabfrageAus();
    QELVRX2_Close(sgComPort);
    sgComPort = kKeinPort;
    return 0;
}

int GeraetekennungLesen() {
    if (sgComPort == kKeinPort)
        return kFehlerIdLesen;
    sgElemente.idString.clear();
    zeigen();
    char kennung[64] = {};
    const int fehler = QELVRX2_IDLesen(sgComPort, sgElemente.adresse, kennung);
    if (fehler != 0)
        return fehler;
    sgElemente.idString = kennung;
    zeigen();
    return 0;
}

int GeraeteSuchen(const std::function<void(char)> &fortschritt) {
    if (sgComPort == kKeinPort)
        return kFehlerSuchen;
    sgElemente.idString.clear();
    for (char adresse = '1'; adresse <= '9'; ++adresse) {
        auto &led = sgElemente.suchLeds[static_cast<std::size_t>(adresse - '1')];
        sgElemente.text = std::string("Suche nach Gerät ") + adresse;
        zeigen();
        if (fortschritt)
            fortschritt(adresse);
        char kennung[64] = {};
        // A silent or faulty address only means "no box here".
        if (QELVRX2_IDLesen(sgComPort, adresse, kennung) != 0) {
            led = SuchErgebnis::Aus;
            continue;
        }
        if (std::strncmp(kennung, "QEL-VRX2A-", 10) == 0) {
            led = SuchErgebnis::Gruen;
            sgElemente.adresse = adresse;
            sgElemente.idString = kennung;
        } else {
            led = SuchErgebnis::Rot;
        }
    }
    sgElemente.text.clear();
    zeigen();
    return 0;
}

int StartBefehlSenden() {
    if (sgComPort == kKeinPort)
        return kFehlerStart;
    return QELVRX2_DeviceFunction(sgComPort, sgElemente.adresse, "start");
}

int StoppBefehlSenden() {
    if (sgComPort == kKeinPort)
        return kFehlerStopp;
    return QELVRX2_DeviceFunction(sgComPort, sgElemente.adresse, "stopp");
}

int StartStoppEingangSetzen(bool an) {
    if (sgComPort == kKeinPort)
        return kFehlerStartStoppEingang;
    return QELVRX2_ModusSchreiben(sgComPort, sgElemente.adresse, an ? 1 : 0, kModusStartStoppEingang);
}

void StatusbitsAnzeigen(int reg1, int reg2) {
    sgElemente.statusRegister1 = reg1;
    sgElemente.statusRegister2 = reg2;
    zeigen();
    statusSpiegeln();
}

void StatusLEDsDimmen(bool dimmen) {
    sgElemente.ledsGedimmt = dimmen;
    zeigen();
    statusSpiegeln();
}

std::string StatusbitsText(int reg1) {
    return bitsText(reg1, kStatusbitTexte, 4);
}
std::string FehlerbitsText(int reg2) {
    return bitsText(reg2, kFehlerbitTexte, 5);
}

void StatusbitsPopup() {
    ui::dialogs().message("Statusbits", StatusbitsText(sgElemente.statusRegister1));
}
void FehlerbitsPopup() {
    ui::dialogs().message("Fehlerbits", FehlerbitsText(sgElemente.statusRegister2));
}

void PortSelect() {
    const int fehler = ComPortOeffnen();
    if (fehler != 0)
        sgElemente.port = kKeinPort;
    ComFehlerSetzen(fehler);
    verbindungZeigen();
}

void IDLesen() {
    sgElemente.text = "lese ID...";
    zeigen();
    ComFehlerSetzen(geraetVerlorenPruefen(GeraetekennungLesen(), kVerlorenId));
    sgElemente.text.clear();
    zeigen();
}

void Scann(const std::function<void(char)> &fortschritt) {
    int fehler = GeraeteSuchen(fortschritt);
    // The search swallows the single addresses' errors; a device gone
    // meanwhile is still reported.
    if (fehler == 0 && sgComPort != kKeinPort && device::registry::deviceLost(sgComPort))
        fehler = geraetVerlorenPruefen(kVerlorenId, kVerlorenId);
    ComFehlerSetzen(fehler);
}
void Start() {
    ComFehlerSetzen(geraetVerlorenPruefen(StartBefehlSenden(), kVerlorenGeraetefunktion));
}
void Stopp() {
    ComFehlerSetzen(geraetVerlorenPruefen(StoppBefehlSenden(), kVerlorenGeraetefunktion));
}

void StartStoppEingang(bool an) {
    ComFehlerSetzen(0);
    const int fehler = geraetVerlorenPruefen(StartStoppEingangSetzen(an), kVerlorenModus);
    if (fehler != 0)
        ComFehlerSetzen(fehler);
}

void Statusabfrage(bool an) {
    // Switched on while waiting for a lost device: try it at once.
    if (an && sgElemente.wartetAufGeraet && Wiederverbinden())
        return;
    if (an) {
        statusabfrageEin();
        ComFehlerSetzen(0);
    } else {
        statusabfrageAus();
    }
}

int Statustimer() {
    // A transfer holds the line: a poll now would put a frame in the middle
    // of it. The tick is left out; polling goes on as it was afterwards.
    if (ui::uebertragungLaeuft())
        return 0;
    const char adresse = sgElemente.adresse;
    int fehler = kFehlerStatusabfrage;
    int reg1 = 0, reg2 = 0;
    if (sgComPort != kKeinPort) {
        fehler = QELVRX2_StatusLesen(sgComPort, adresse, 1, &reg1);
        if (fehler == 0)
            fehler = QELVRX2_StatusLesen(sgComPort, adresse, 2, &reg2);
    }
    if (fehler == 0) {
        StatusbitsAnzeigen(reg1, reg2);
        return 0;
    }
    fehler = geraetVerlorenPruefen(fehler, kVerlorenStatus);
    // A failed poll ends polling until the user switches it on again; unlike
    // a close it is not remembered (a lost device was closed, which is).
    ComFehlerSetzen(fehler);
    statusabfrageAus();
    return fehler;
}

bool Wiederverbinden() {
    if (!sgElemente.wartetAufGeraet || sgComPort != kKeinPort || sgLetzterComPort == kKeinPort)
        return false;
    // Quietly: the error display keeps saying that the device is gone until
    // it is back.
    sgElemente.port = sgLetzterComPort;
    if (ComPortOeffnen() != 0) {
        sgElemente.port = kKeinPort;
        sgElemente.wartetAufGeraet = true;
        return false;
    }
    ComFehlerSetzen(0);
    verbindungZeigen();
    return true;
}

void ComPicture() {
    sgElemente.wartetAufGeraet = false;
    if (sgComPort == kKeinPort) {
        sgElemente.port = sgLetzterComPort;
        ComFehlerSetzen(ComPortOeffnen());
    } else {
        ComPortSchliessen();
    }
    sgElemente.port = sgComPort;
    verbindungZeigen();
}

void CompanelInit() {
    sgElemente.text.clear();
    zeigen();
}

int CompanelClear() {
    return ComPortSchliessen();
}

} // namespace connection

int OffenerComPort() {
    return connection::sgComPort;
}
char GeraeteAdresse() {
    return connection::sgElemente.adresse;
}

namespace {

constexpr const char *kSektion = "com";

// A port number as the settings file may hold it: 1..8 or -1; anything else
// (a hand-edited 9, a missing key) means "no port".
int gueltigerPort(const shell::IniFile &ini, const char *key) {
    int wert = connection::kKeinPort;
    if (ini.GetInt(kSektion, key, wert) <= 0 || !((wert >= 1 && wert <= 8) || wert == connection::kKeinPort))
        return connection::kKeinPort;
    return wert;
}

} // namespace

int ReadIniCompanel(shell::IniFile &ini) {
    using namespace connection;
    // The device path of every port first: the port below opens through it.
    device::registry::ReadIniComPfade(ini);

    int adresse = '1';
    if (ini.GetInt(kSektion, "adresse", adresse) <= 0 ||
        !((adresse >= '1' && adresse <= '9') || adresse == kAlleAdressen))
        adresse = '1';
    sgElemente.adresse = static_cast<char>(adresse);

    sgLetzterComPort = gueltigerPort(ini, "lport");

    sgElemente.port = gueltigerPort(ini, "port");
    ComFehlerSetzen(ComPortOeffnen());
    sgElemente.port = sgComPort;
    verbindungZeigen();

    // The poll goes on even when the port did not open: its first tick then
    // reports the closed port and switches it off again.
    int stat1 = 0;
    if (ini.GetInt(kSektion, "stat1", stat1) > 0 && stat1 != 0)
        statusabfrageEin();
    else
        StatusLEDsDimmen(true);

    int stat2 = 0;
    if (ini.GetInt(kSektion, "stat2", stat2) <= 0)
        stat2 = 0;
    sgStatusabfrageMerker = stat2 != 0;
    return 0;
}

int WriteIniCompanel(shell::IniFile &ini) {
    using namespace connection;
    ini.PutInt(kSektion, "adresse", static_cast<unsigned char>(sgElemente.adresse));
    ini.PutInt(kSektion, "port", sgComPort);
    ini.PutInt(kSektion, "lport", sgLetzterComPort);
    ini.PutInt(kSektion, "stat1", sgElemente.statusAn ? 1 : 0);
    ini.PutInt(kSektion, "stat2", sgStatusabfrageMerker ? 1 : 0);
    device::registry::WriteIniComPfade(ini);
    return 0;
}
