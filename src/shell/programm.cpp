#include "shell/programm.h"

#include "base/settings.h"
#include "characteristic/kennl_window.h"
#include "config/konfig_window.h"
#include "connection/com_window.h"
#include "connection/verbindung.h"
#include "curves/kurven_window.h"
#include "direct/direkt_window.h"
#include "device/errors.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "shell/simulation.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_german.h"
#include "ui/toolbar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace shell {

namespace {

QWidget *panelVon(ui::Fenster f) {
    switch (f) {
    case ui::Fenster::Haupt: return nullptr;
    case ui::Fenster::Com: return gCompanel;
    case ui::Fenster::Konfig: return gKonfigpanel;
    case ui::Fenster::Direkt: return gDirektpanel;
    case ui::Fenster::Kurven: return gKurvenpanel;
    case ui::Fenster::Kennlinie: return gKennlinienpanel;
    }
    return nullptr;
}

// The main window must hold the largest child window; it starts at that
// size (within the screen) and scales from there.
QSize startgroesseBerechnen() {
    QSize s = gMainpanel->sizeHint().expandedTo(QSize(900, 640));
    for (QWidget *w : {gCompanel, gKonfigpanel, gDirektpanel, gKurvenpanel, gKennlinienpanel})
        if (w)
            s = s.expandedTo(w->sizeHint());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QSize frei = screen->availableSize() * 0.9;
        s = s.boundedTo(frei);
    }
    return s;
}

// The settings file: in the working directory, or in the user's
// configuration folder when started with --user-settings (the menu entry).
std::string sgIniPfad = kIniDateiName;

} // namespace

int LadePanels() {
    auto *haupt = new Hauptfenster;
    gMainpanel = haupt;
    ui::setHauptfenster(haupt);

    auto *com = new connection::ComWindow(gMainpanel);
    com->hide();
    gCompanel = com;
    auto *konfig = new config::KonfigFenster(gMainpanel);
    konfig->hide();
    gKonfigpanel = konfig;
    auto *direkt = new direct::DirektWindow(gMainpanel);
    direkt->hide();
    gDirektpanel = direkt;
    auto *kurven = new curves::KurvenWindow(gMainpanel);
    kurven->hide();
    gKurvenpanel = kurven;
    auto *kennl = new kennlinie::KennlWindow(gMainpanel);
    kennl->hide();
    gKennlinienpanel = kennl;
    gInfopanel = new Infofenster(gMainpanel);
    for (QWidget *w : {gCompanel, gKonfigpanel, gDirektpanel, gKurvenpanel, gKennlinienpanel, gInfopanel})
        if (!w)
            return -1;

    ui::setFensterwahl([](ui::Fenster f) { ZeigeChildpanel(panelVon(f)); });
    ui::setProgrammende([] { return ProgrammendeFallsAllesGespeichert(); });

    registerIniHandler(IniFenster::Konfig, config::ReadIniKonfigpanel, config::WriteIniKonfigpanel);
    setPanelfunktionen(Panel::Konfig, [] {
        config::InitialisiereKonfigPanel();
        return 0;
    }, {});
    // The connection and direct I/O windows register their settings sections
    // themselves.
    setPanelfunktionen(Panel::Direkt, DirektpanelInit, DirektpanelClear);
    setPanelfunktionen(Panel::Com, [] {
        connection::CompanelInit();
        return 0;
    }, connection::CompanelClear);
    setPanelfunktionen(Panel::Kurven, KurvenpanelInit, KurvenpanelClear);
    setAbbruchpruefung(Abbruchpruefung::Kurven, [] { return AbbruchWeilKurvenNichtGespeichert(); });
    setAbbruchpruefung(Abbruchpruefung::Direkt, AbbruchWeilDirektpanelNichtGespeichert);
    setPanelfunktionen(Panel::Kennlinie, KennlinienpanelInit, KennlinienpanelClear);
    setAbbruchpruefung(Abbruchpruefung::Kennlinie, AbbruchWeilKennlinieNichtGespeichert);
    // The curve and characteristic windows install their Y-axis rescaling
    // here when they exist.
    config::setSkalierungsaufrufe({.kurven = Kurvenpanel_SkaliereYAchse, .kennlinie = Kennlinienpanel_SkaliereYAchse, .direkt = Direktpanel_SkaliereElemente});
    return 0;
}

void EntladePanels() {
    ZeigeChildpanel(nullptr);
    unregisterIniHandler(IniFenster::Konfig);
    ui::setFensterwahl({});
    ui::setProgrammende({});
    ui::setHauptfenster(nullptr);
    delete gMainpanel; // the children go with it
    gMainpanel = gCompanel = gKonfigpanel = gDirektpanel = gKurvenpanel = gKennlinienpanel = gInfopanel = nullptr;
}

int Hochfahren() {
    if (LadePanels() != 0)
        return -1;
    QEL_Fehlersprache(1);
    if (int r = ReadIni(sgIniPfad); r != 0)
        QEL_Fehlerpopup(r);
    if (int r = InitialisierePanels(); r != 0) {
        QEL_Fehlerpopup(r);
        EntladePanels();
        return -1;
    }
    static_cast<Hauptfenster *>(gMainpanel)->setGrundschrift(gMainpanel->font().pointSizeF());
    gMainpanel->resize(startgroesseBerechnen());
    PanelgroesseAendern(1);
    gMainpanel->setMinimumSize(startgroesse());
    gMainpanel->show();
    return 0;
}

int Herunterfahren() {
    int r = WriteIni(sgIniPfad);
    if (r != 0)
        QEL_Fehlerpopup(r);
    DeinitialisierePanels();
    EntladePanels();
    return r;
}

namespace {

constexpr const char *kAufruf =
    "Aufruf: %s [--simulate] [--sim-baud N] [--user-settings] [--smoke-test] [--help]\n"
    "  --simulate     startet mit einer simulierten VRX-2 an COM1\n"
    "  --sim-baud N   Tempo der simulierten Leitung in Baud (Standard %d, wie die\n"
    "                 echte Leitung); 0 antwortet ohne Wartezeit (für Tests).\n"
    "                 Die Umgebungsvariable VRX2_SIM_BAUD setzt denselben Wert.\n"
    "  --user-settings  Einstellungsdatei im Konfigurationsordner des Benutzers\n"
    "                 statt im Arbeitsverzeichnis (so startet das Menü)\n"
    "  --smoke-test   öffnet alle Fenster, meldet Bilder und Einstellungsdatei, endet\n"
    "  --help, -h     zeigt diese Hilfe\n";

bool IstHilfe(const char *arg) { return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0; }

// A pace for the simulated line: 0 (none) or 1..1000000 baud.
bool SimBaudLesen(const char *text, int *baud) {
    char *ende = nullptr;
    const long wert = std::strtol(text, &ende, 10);
    if (ende == text || *ende != '\0' || wert < 0 || wert > 1000000)
        return false;
    *baud = static_cast<int>(wert);
    return true;
}

} // namespace

int Programm(int argc, char **argv) {
    // Asked for help, the program only prints it: that must work where no
    // display is reachable (a terminal over ssh, a package check), before
    // Qt looks for one.
    for (int i = 1; i < argc; ++i) {
        if (IstHilfe(argv[i])) {
            std::printf(kAufruf, argv[0], kSimBaudStandard);
            return 0;
        }
    }
    QApplication app(argc, argv);
    // Qt takes over the user's locale; files, frames and settings are written
    // and read with a decimal point whatever the desktop's language is.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("VRX2A-Dadaduvad");
    const bool deutsch = ui::qtTexteDeutsch();
    if (!deutsch)
        std::fprintf(stderr, "Qt-Texte auf Deutsch nicht gefunden (Paket qt6-translations-l10n)\n");

    bool simulieren = false;
    bool pruefen = false;
    // The simulated box answers at a real line's pace unless told otherwise.
    int simBaud = kSimBaudStandard;
    if (const char *env = std::getenv("VRX2_SIM_BAUD"); env && *env) {
        if (!SimBaudLesen(env, &simBaud)) {
            std::fprintf(stderr, "VRX2_SIM_BAUD: ungültige Baudrate \"%s\"\n", env);
            return -1;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--simulate") == 0) {
            simulieren = true;
        } else if (std::strcmp(argv[i], "--sim-baud") == 0 && i + 1 < argc && SimBaudLesen(argv[i + 1], &simBaud)) {
            ++i;
        } else if (std::strcmp(argv[i], "--smoke-test") == 0) {
            pruefen = true;
        } else if (std::strcmp(argv[i], "--user-settings") == 0) {
            const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
            QDir().mkpath(ordner);
            sgIniPfad = QDir(ordner).filePath(kIniDateiName).toStdString();
        } else {
            std::fprintf(stderr, kAufruf, argv[0], kSimBaudStandard);
            return -1;
        }
    }
    // The smoke test (for an installation check) starts every window and
    // quits by itself: its messages go to standard error instead of pop-ups
    // that would wait for a click.
    ui::QtDialogs qtDialoge;
    ui::ConsoleDialogs konsole;
    ui::setDialogs(pruefen ? static_cast<ui::Dialogs *>(&konsole) : &qtDialoge);

    // The simulated box lives as long as the program.
    if (simulieren) {
        std::string meldung;
        if (!SimulationStarten(&meldung, simBaud)) {
            std::fprintf(stderr, "Simulator: %s\n", meldung.c_str());
            return -1;
        }
        std::fprintf(stderr, "Simulierte VRX-2 an COM1 (%s, %s)\n", meldung.c_str(),
                     simBaud > 0 ? (std::to_string(simBaud) + " Baud").c_str() : "ohne Leitungstempo");
    }

    int ergebnis = 0;
    if (Hochfahren() == 0) {
        // The simulated box is what the user asked for: on a first start (no
        // port opened before in these settings) the program connects to it
        // instead of waiting for a port to be chosen in "COM-Einstellung".
        if (simulieren && OffenerComPort() == -1 && connection::letzterComPort() == -1) {
            connection::setPortWahl(1);
            connection::PortSelect();
        }
        if (pruefen) {
            bool ausQuellen = false;
            const QString bilder = ui::buttonDir(&ausQuellen);
            std::printf("Einstellungen: %s\nBilder: %s\nQt-Texte deutsch: %s\n", sgIniPfad.c_str(),
                        bilder.isEmpty() ? "(keine)" : qPrintable(bilder), deutsch ? "ja" : "nein");
            QApplication::processEvents();
            if (bilder.isEmpty() || !deutsch)
                ergebnis = 1;
        } else {
            QApplication::exec();
        }
        Herunterfahren();
    } else {
        ergebnis = -1;
    }
    SimulationBeenden();
    ui::setDialogs(nullptr);
    return ergebnis;
}

} // namespace shell
