#pragma once
// The connection: the one open serial port of the program, the device address
// and the box's status poll. Every window asks here for the port and the
// address before each exchange with the box.
//
// This is the window-independent half of the connection window: it holds the
// values the window's controls show (port choice, address, status toggle,
// LEDs, texts) and the logic behind its buttons. The window copies these
// values into its widgets whenever the logic reports a change through
// connection::Anzeige, and writes user choices (port ring, address ring) back
// with the setters below.

#include <array>
#include <functional>
#include <string>

// The open port number 1..8, or -1 when no port is open.
int OffenerComPort();
// The device address chosen in the connection window: '1'..'9', or '&' for
// all boxes (accepted by writing commands only).
char GeraeteAdresse();

namespace connection {

// Error codes raised here (class -122: no port open).
constexpr int kFehlerStatusabfrage = -122231;
constexpr int kFehlerIdLesen = -122232;
constexpr int kFehlerSuchen = -122233;
constexpr int kFehlerStart = -122234;
constexpr int kFehlerStopp = -122235;
constexpr int kFehlerStartStoppEingang = -122236;

constexpr int kKeinPort = -1;
constexpr char kAlleAdressen = '&';
constexpr double kStatusIntervallSekunden = 0.5;
constexpr double kTimeoutSekunden = 0.5;
constexpr int kBaudrate = 9600;
// How often the connection looks for a device that went away while the poll
// was on (Wiederverbinden).
constexpr double kWiederverbindenSekunden = 1.0;

// Result LEDs of the last search, one per address '1'..'9'.
enum class SuchErgebnis { Aus, Gruen, Rot };

// What the connection window shows. The logic keeps it; the window mirrors it.
struct Bedienelemente {
    int port = kKeinPort;                   // PORT ring: 1..8 or -1
    char adresse = '1';                     // ADRESSE ring: '1'..'9' or '&'
    bool statusAn = false;                  // STATUS toggle
    bool timerAn = false;                   // STATUSTIMER enabled
    bool ledsGedimmt = true;                // status and error LEDs dimmed (poll off)
    int statusRegister1 = 0;                // as last shown on LED_STATUS0..3
    int statusRegister2 = 0;                // as last shown on LED_FEHLER0..4
    std::array<SuchErgebnis, 9> suchLeds{}; // LED1..LED9
    std::string idString;                   // IDSTRING
    std::string text;                       // TEXT (progress line)
    // The device went away while the poll was on: the port is closed and is
    // reopened (with the poll) as soon as the device is back.
    bool wartetAufGeraet = false;
    // The device went away and the port was closed for it (poll on or off);
    // the next open forgets it.
    bool geraetWeg = false;
};

// The window (or a test) that shows the state. All calls are optional.
class Anzeige {
  public:
    virtual ~Anzeige() = default;
    // The state changed: copy it into the controls. During a search this is
    // called once per address, so the window should repaint right away.
    virtual void zeigen() {}
    // The status LEDs (and their dimming) changed: mirror them on every window.
    virtual void statusLedsSpiegeln(int /*reg1*/, int /*reg2*/, bool /*gedimmt*/) {}
    // The open port changed (or should be shown again): set every window's
    // connection picture to it.
    virtual void verbindungZeigen(int /*port*/) {}
};

// The installed display (nullptr: none). The caller keeps ownership.
void setAnzeige(Anzeige *anzeige);

// The state the controls show; the window reads it in zeigen().
const Bedienelemente &bedienelemente();

// User choices made in the window's rings (no action by themselves).
void setPortWahl(int port);
void setAdresse(char adresse);

// The last port opened successfully (-1: none yet), and whether the poll was
// on when the port was last closed.
int letzterComPort();
// The last port the program tried to open, opened or not (-1: none yet): after
// a failed open, the port whose device the user is looking for.
int versuchterComPort();
bool statusabfrageMerker();

// Back to the start-up state (port closed, nothing remembered). For the
// program's end and for tests.
void zuruecksetzen();

// Opens the port chosen in the PORT ring (closing the open one first); -1
// just closes. 0 or the open error.
int ComPortOeffnen();
// Closes the open port, remembering whether the poll was on. Always 0.
int ComPortSchliessen();

int GeraetekennungLesen();
// Searches addresses '1'..'9'; fortschritt (optional) is called with each
// address before it is tried, after the progress text was set.
int GeraeteSuchen(const std::function<void(char adresse)> &fortschritt = {});
int StartBefehlSenden();
int StoppBefehlSenden();
int StartStoppEingangSetzen(bool an);

void StatusbitsAnzeigen(int reg1, int reg2);
void StatusLEDsDimmen(bool dimmen);
// The lit bits as shown on the large LEDs, as pop-ups "Statusbits" and
// "Fehlerbits" through ui::dialogs().
void StatusbitsPopup();
void FehlerbitsPopup();
// The text those pop-ups show.
std::string StatusbitsText(int reg1);
std::string FehlerbitsText(int reg2);

// The handlers behind the window's controls, with the error display calls
// the window makes around the operations above.
void PortSelect();
void IDLesen();
void Scann(const std::function<void(char adresse)> &fortschritt = {});
void Start();
void Stopp();
// The direct-help texts of "Start" and "Stopp", the same on every window
// that has the buttons.
inline constexpr const char *kHilfetextStart = "Sendet den Start-Befehl zur VRX-2.";
inline constexpr const char *kHilfetextStopp = "Sendet den Stopp-Befehl zur VRX-2.";
void StartStoppEingang(bool an);
void Statusabfrage(bool an);
// One tick of the status timer: 0 or the code that stopped the poll.
int Statustimer();
// A click on any window's connection picture: toggles the connection,
// reconnecting to the last good port.
void ComPicture();
// One tick of the reconnect timer (runs while wartetAufGeraet): tries to open
// the port whose device went away; true when it is open again.
bool Wiederverbinden();

// Start-up and program end.
void CompanelInit();
int CompanelClear();

} // namespace connection

namespace shell {
class IniFile;
}

// The "com" section of the settings file, with the device path of each port.
// Reading opens the port that was open at the last exit.
int ReadIniCompanel(shell::IniFile &ini);
int WriteIniCompanel(shell::IniFile &ini);
