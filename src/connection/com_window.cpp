/*
 * Builds the serial connection window: the port and address choice, the device path setting, an
 * address scan with nine LEDs, ID reading, start/stop, the input 4 mode, and a status poll whose
 * register bits drive the status and error LEDs. The window keeps no connection state of its own.
 * Its handlers call free functions such as PortSelect, Scann and Statusabfrage, and zeigen
 * repaints every control from the snapshot returned by bedienelemente(), starting or stopping the
 * poll and reconnect timers to match. The constructor registers the window as the display, the
 * connection-picture action and the ini handler, and the destructor undoes all three. Port items
 * are labelled with the device each COMn maps to and where that mapping comes from, using a device
 * list cached for three seconds.
 */
#include "connection/com_window.h"

#include "base/dialogs.h"
#include "base/services.h"
#include "base/settings.h"
#include "device/port_registry.h"
#include "ui/drop_down.h"
#include "ui/help.h"
#include "ui/led.h"
#include "ui/status_copy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace connection {

namespace {

// Labels in bit order: entry i names bit i of status register 1 here and of register 2 below,
// matching the (reg >> i) & 1 tests in zeigen.
const char *const kStatusbitNamen[] = {"Kurvengenerator aktiv", "Kennlinie aktiv", "extern gestartet",
                                       "Kurven verlangsamt"};
const char *const kFehlerbitNamen[] = {"Speicherfehler", "Checksummenfehler", "Eeprom nicht bereit",
                                       "Daten nicht sinnvoll", "Kurvenauswahlfehler"};

// Search LEDs use kGruen for a found device and kRot for an answer from a device of the wrong
// kind; status LEDs are green and error LEDs use their own red.
const QColor kGruen(0, 204, 0);
const QColor kRot(255, 0, 0);
// The class of the code a failed open gives (-100003).
constexpr int kKlasseOeffnen = -100;

QString u(const char *text) {
    return QString::fromUtf8(text);
}

// The checks run in order. A port whose open device differs from the configured path, or one the
// program bound itself, counts as program-assigned. Otherwise the configured path's source
// decides: settings, the port's environment variable, or the default.
QString quelleText(int port) {
    const device::ComPort *offen = device::registry::openPort(port);
    if ((offen && offen->deviceName() != device::registry::devicePath(port)) ||
        !device::registry::boundDeviceName(port).empty())
        return u("vom Programm zugeordnet");
    // Default breaks out to the final return, which also covers any value outside the switch.
    switch (device::registry::devicePathSource(port)) {
    case device::registry::PathSource::Settings:
        return u("eingestellt");
    case device::registry::PathSource::Environment:
        return u("aus VRX2_COM%1").arg(port);
    case device::registry::PathSource::Default:
        break;
    }
    return u("Voreinstellung");
}

// The device behind COMn: the open port's own, else the port object the
// program bound to it (the built-in simulator, open or not), else the
// configured path.
QString geraetVon(int port) {
    if (const device::ComPort *offen = device::registry::openPort(port))
        return QString::fromStdString(offen->deviceName());
    // The if-initializer keeps gebunden scoped to this test and its return.
    if (const std::string gebunden = device::registry::boundDeviceName(port); !gebunden.empty())
        return QString::fromStdString(gebunden);
    return QString::fromStdString(device::registry::devicePath(port));
}

QPushButton *knopf(QWidget *parent, const char *name, const char *text) {
    auto *b = new QPushButton(u(text), parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// aufbauen must create the widgets before hilfetexteSetzen and zeigen use them, and
// setAnzeige(this) comes before the first zeigen.
ComWindow::ComWindow(QWidget *parent)
    : ui::ChildWindow("COMPNL", u("COM-Schnittstellen Einstellung"), Optionen{true, "K"}, parent) {
    aufbauen();
    hilfetexteSetzen();
    setAnzeige(this);
    // A click on the connection picture calls ComPicture, except while gHilfeAktiv is set.
    ui::setVerbindungsbildAktion([] {
        if (!gHilfeAktiv)
            ComPicture();
    });
    shell::registerIniHandler(shell::IniFenster::Com, ReadIniCompanel, WriteIniCompanel);
    zeigen();
}

// Undoes the three registrations of the constructor, so no ini handler, picture action or display
// reaches a destroyed window.
ComWindow::~ComWindow() {
    shell::unregisterIniHandler(shell::IniFenster::Com);
    ui::setVerbindungsbildAktion({});
    setAnzeige(nullptr);
}

void ComWindow::aufbauen() {
    auto *haupt = new QVBoxLayout(inhalt());
    haupt->setContentsMargins(0, 0, 0, 0);

    // Port, device path and address.
    auto *verbindung = new QGroupBox(u("Verbindung"), inhalt());
    auto *vg = new QGridLayout(verbindung);
    vg->addWidget(new QLabel(u("Schnittstelle"), verbindung), 0, 0);
    port_ = new QComboBox(verbindung);
    port_->setObjectName("PORT");
    // The first item carries kKeinPort; code below treats any item data under kMinPort as "no
    // port".
    port_->addItem(u("not open"), kKeinPort);
    for (int p = device::kMinPort; p <= device::kMaxPort; ++p)
        port_->addItem(QString("COM%1").arg(p), p);
    port_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    vg->addWidget(port_, 0, 1);
    pfadButton_ = knopf(verbindung, "GERAETEPFAD", "Gerätepfad ...");
    vg->addWidget(pfadButton_, 0, 2);
    portPfad_ = new QLabel(verbindung);
    portPfad_->setObjectName("PORTPFAD");
    portPfad_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    portPfad_->setWordWrap(true);
    vg->addWidget(portPfad_, 1, 0, 1, 4);
    vg->addWidget(new QLabel(u("Geräteadresse"), verbindung), 0, 4);
    adresse_ = new QComboBox(verbindung);
    adresse_->setObjectName("ADRESSE");
    // Items hold the character code as an int, so '1' to '9' give 49 to 57 and "alle" gives
    // kAlleAdressen; the activated handler casts it back to char.
    for (char a = '1'; a <= '9'; ++a)
        adresse_->addItem(QString(QChar(a)), static_cast<int>(a));
    adresse_->addItem(u("alle"), static_cast<int>(kAlleAdressen));
    vg->addWidget(adresse_, 0, 5);
    vg->setColumnStretch(3, 1);
    haupt->addWidget(verbindung);

    // Search with one LED per address and the progress line.
    auto *suche = new QGroupBox(u("Geräte suchen"), inhalt());
    auto *sg = new QGridLayout(suche);
    scann_ = knopf(suche, "SCANN", "Scann");
    sg->addWidget(scann_, 0, 0, 2, 1);
    // One LED per address 1 to 9 in row 0, with its digit below it in row 1.
    for (int i = 0; i < 9; ++i) {
        suchLeds_[i] = new ui::Led(suche, QString("LED%1").arg(i + 1));
        suchLeds_[i]->setMinimumSize(14, 14);
        sg->addWidget(suchLeds_[i], 0, 1 + i, Qt::AlignHCenter);
        auto *ziffer = new QLabel(QString::number(i + 1), suche);
        ziffer->setAlignment(Qt::AlignHCenter);
        sg->addWidget(ziffer, 1, 1 + i);
    }
    text_ = new QLabel(suche);
    text_->setObjectName("TEXT");
    text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(u("Suche nach Gerät 9")) + 8);
    sg->addWidget(text_, 0, 10, 2, 1);
    sg->setColumnStretch(10, 1);
    haupt->addWidget(suche);

    // Identification, start/stop and input 4.
    auto *geraet = new QGroupBox(u("Gerät"), inhalt());
    auto *gg = new QGridLayout(geraet);
    idLesen_ = knopf(geraet, "IDLESEN", "ID lesen");
    gg->addWidget(idLesen_, 0, 0);
    idString_ = new QLineEdit(geraet);
    idString_->setObjectName("IDSTRING");
    idString_->setReadOnly(true);
    idString_->setMinimumWidth(idString_->fontMetrics().horizontalAdvance("QEL-VRX2A-V1.07-XXXXXXXXX"));
    gg->addWidget(idString_, 0, 1, 1, 3);
    start_ = knopf(geraet, "START", "Start");
    stopp_ = knopf(geraet, "STOPP", "Stopp");
    eingangEin_ = knopf(geraet, "STARTSTOPPEINGANGEIN", "Eingang 4 -> Start/Stopp-Signal");
    eingangAus_ = knopf(geraet, "STARTSTOPPEINGANGAUS", "Eingang 4 -> Analogeingang");
    gg->addWidget(start_, 1, 0);
    gg->addWidget(stopp_, 1, 1);
    gg->addWidget(eingangEin_, 1, 2);
    gg->addWidget(eingangAus_, 1, 3);
    haupt->addWidget(geraet);

    // Status poll with the large status and error LEDs.
    auto *statusZeile = new QHBoxLayout;
    // Builds one box of anzahl LEDs with their labels and a help button underneath, and stores
    // that button in the member passed as hilfe. leds is generic, so the 4- and 5-element arrays
    // both fit.
    auto ledGruppe = [&](const char *titel, auto &leds, const char *const *namen, int anzahl,
                         const char *ledName, const QColor &farbe, QPushButton *&hilfe, const char *hilfeName,
                         const char *hilfeText) {
        auto *box = new QGroupBox(u(titel), inhalt());
        auto *g = new QGridLayout(box);
        for (int i = 0; i < anzahl; ++i) {
            // Names are zero-based (LED_STATUS0 to 3, LED_FEHLER0 to 4), unlike the search LEDs
            // LED1 to LED9.
            leds[i] = new ui::Led(box, QString("%1%2").arg(ledName).arg(i));
            leds[i]->setOnColor(farbe);
            // A dark shade of the colour while the poll runs, so that "bit
            // clear" looks different from "not polled" (dimmed grey).
            leds[i]->setOffColor(farbe.darker(300));
            leds[i]->setMinimumSize(14, 14);
            g->addWidget(leds[i], i, 0, Qt::AlignLeft);
            g->addWidget(new QLabel(u(namen[i]), box), i, 1);
        }
        hilfe = knopf(box, hilfeName, hilfeText);
        g->addWidget(hilfe, anzahl, 0, 1, 2);
        g->setColumnStretch(1, 1);
        g->setRowStretch(anzahl + 1, 1);
        statusZeile->addWidget(box);
    };
    ledGruppe("VRX-2 Status", statusLeds_, kStatusbitNamen, 4, "LED_STATUS", kGruen, statusHilfe_,
              "STATUSHILFE", "Statusbits ...");
    ledGruppe("VRX-2 Fehler", fehlerLeds_, kFehlerbitNamen, 5, "LED_FEHLER", QColor(230, 0, 0), fehlerHilfe_,
              "FEHLERHILFE", "Fehlerbits ...");
    auto *pollSpalte = new QVBoxLayout;
    status_ = knopf(inhalt(), "STATUS", "Statusabfrage einschalten");
    // The checked state is set again from bedienelemente in zeigen, so it always follows the
    // stored poll state rather than the last click.
    status_->setCheckable(true);
    // Wide enough for both labels, so the button does not jump.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(u("Statusabfrage ausschalten")) + 24);
    pollSpalte->addWidget(status_);
    pollSpalte->addStretch(1);
    statusZeile->addLayout(pollSpalte);
    haupt->addLayout(statusZeile);
    haupt->addStretch(1);
    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(makeZurueckButton("ZURUECK", u("Zurück zum Hauptfenster")));
    haupt->addLayout(fuss);

    timer_ = new QTimer(this);
    timer_->setObjectName("STATUSTIMER");
    // The seconds constant becomes milliseconds, truncated: a value of 0.5 would give 500.
    timer_->setInterval(static_cast<int>(kStatusIntervallSekunden * 1000));
    // Looks for a device that went away while the poll was on.
    wiederTimer_ = new QTimer(this);
    wiederTimer_->setObjectName("WIEDERVERBINDEN");
    wiederTimer_->setInterval(static_cast<int>(kWiederverbindenSekunden * 1000));
    // This timer is started and stopped only in zeigen, following wartetAufGeraet.
    connect(wiederTimer_, &QTimer::timeout, this, [] { Wiederverbinden(); });

    // Actions. The help filter swallows clicks in help mode; the guards keep
    // keyboard and programmatic triggers quiet too. Port and address act only
    // on a committed choice: stepping through them with the wheel or the keys
    // opens or addresses nothing on the way.
    ui::nurBestaetigteWahl(port_);
    ui::nurBestaetigteWahl(adresse_);
    // The chosen item's port number is stored first, then PortSelect acts on it; nothing happens
    // while gHilfeAktiv is set.
    connect(port_, &QComboBox::activated, this, [this](int index) {
        if (gHilfeAktiv)
            return;
        setPortWahl(port_->itemData(index).toInt());
        PortSelect();
    });
    // zeigen also runs while gHilfeAktiv is set, so the ring goes back to the stored address.
    connect(adresse_, &QComboBox::activated, this, [this](int index) {
        if (!gHilfeAktiv)
            setAdresse(static_cast<char>(adresse_->itemData(index).toInt()));
        zeigen();
    });
    connect(pfadButton_, &QPushButton::clicked, this, [this] {
        if (!gHilfeAktiv)
            geraetepfadAendern();
    });
    // Wraps a plain function with the help guard; the captureless lambdas passed for the input 4
    // buttons convert to such function pointers.
    auto aktion = [this](QPushButton *b, void (*fn)()) {
        connect(b, &QPushButton::clicked, this, [fn] {
            if (!gHilfeAktiv)
                fn();
        });
    };
    connect(scann_, &QPushButton::clicked, this, [this] {
        if (!gHilfeAktiv)
            scann();
    });
    aktion(idLesen_, IDLesen);
    aktion(start_, Start);
    aktion(stopp_, Stopp);
    aktion(eingangEin_, [] { StartStoppEingang(true); });
    aktion(eingangAus_, [] { StartStoppEingang(false); });
    aktion(statusHilfe_, StatusbitsPopup);
    aktion(fehlerHilfe_, FehlerbitsPopup);
    // In help mode the button has already toggled, and zeigen resets it from bedienelemente.
    connect(status_, &QPushButton::clicked, this, [this](bool an) {
        if (gHilfeAktiv) {
            zeigen(); // undo the toggle
            return;
        }
        Statusabfrage(an);
    });
    connect(timer_, &QTimer::timeout, this, [] { Statustimer(); });
}

// Each widget is paired with its text, and one loop below assigns them all.
void ComWindow::hilfetexteSetzen() {
    const std::pair<QWidget *, const char *> texte[] = {
        {port_, "Die Serielle Schnittstelle, an die die VRX-2\nangeschlossen ist."},
        {adresse_, "Die Geräteadresse des angeschlossenen\nVRX-2 Geräts (ist normalerweise 1)."},
        {idLesen_, "Ließt die Gerätekennung von der VRX-2."},
        {scann_,
         "Durchsucht die geöffnete serielle Schnittstelle\nnach VRX-2 Geräten. Das Ergebnis wird mit den "
         "LED's\n1 bis 8 dargestellt."},
        {idString_,
         "Die Gerätekennung, mit der die VRX-2 auf\nden 'ID-lesen' Befehl geantwortet hat\n(enthält "
         "Gerätekennung und Versionsnummer)."},
        {start_, kHilfetextStart},
        {stopp_, kHilfetextStopp},
        {status_, "Schaltet die ständige Statusabfrage von der\nder VRX-2 ein und aus."},
        {statusHilfe_, "Zeigt in einem Fenster die Bedeutung der\naktiven Statusbits an."},
        {fehlerHilfe_, "Zeigt in einem Fenster die Bedeutung der\naktiven Fehlerbits an."},
        {eingangEin_,
         "Die VRX-2 wird so eingestellt, daß das Signal an\nEingang 4 als Start/Stopp-Signal "
         "interpretiert wird,\nmit dem der Kurvengenerator bzw. der Kennlinienregler\ngestartet und "
         "gestoppt werden kann."},
        {eingangAus_,
         "Die VRX-2 wird so eingestellt, daß Eingang 4\nals normaler Analogeingang verwendet wird."},
        {pfadButton_, "Legt fest, welches Gerät dieses Rechners sich hinter\nder gewählten COM-Schnittstelle "
                      "verbirgt\n(z.B. /dev/ttyS0 oder /dev/ttyUSB0)."},
    };
    for (const auto &[w, t] : texte)
        ui::setHelpText(w, u(t));
    // LED9 has no text of its own: the search LEDs' text speaks of 1 to 8.
    for (int i = 0; i < 8; ++i)
        ui::setHelpText(
            suchLeds_[i],
            u("Das Ergebnis des letzten 'Scann' Befehls für\ndie Geräteadresse 1 bis 8:\ngrau: Kein Gerät "
              "gefunden.\ngrün: VRX-2 gefunden.\nrot: Gerät hat geantwortet, ist aber keine VRX-2."));
    // One shared text for all nine status and error LEDs.
    const QString ledText = u("Die Status- und Fehlerbits zeigen den\nBetriebszustand der VRX-2 an.");
    for (auto *l : statusLeds_)
        ui::setHelpText(l, ledText);
    for (auto *l : fehlerLeds_)
        ui::setHelpText(l, ledText);
}

// Items below kMinPort are skipped. The path line shows the first case that applies: a chosen
// port, a device being waited for, a device gone, or a failed open of the class kKlasseOeffnen
// (-100003 / 1000 truncates to -100) with an error text, and otherwise "none open".
void ComWindow::portEintraegeAktualisieren() {
    // Each COMn shows the device it stands for on this machine.
    for (int i = 0; i < port_->count(); ++i) {
        const int p = port_->itemData(i).toInt();
        if (p < device::kMinPort)
            continue;
        // An item reads, for example, "COM1  (/dev/ttyS0)" followed by the description, and its
        // tooltip names where the mapping comes from.
        port_->setItemText(i, QString("COM%1  (%2)").arg(p).arg(geraetVon(p)) + geraetBeschreibung(p));
        port_->setItemData(i, quelleText(p), Qt::ToolTipRole);
    }
    const int p = port_->currentData().toInt();
    // The chosen port's line adds ", geöffnet" only when it is also the port currently open.
    if (p >= device::kMinPort) {
        portPfad_->setText(u("COM%1 ist auf diesem Rechner %2 (%3)%4")
                               .arg(p)
                               .arg(geraetVon(p))
                               .arg(quelleText(p))
                               .arg(OffenerComPort() == p ? u(", geöffnet") : QString()));
    } else if (bedienelemente().wartetAufGeraet && letzterComPort() >= device::kMinPort) {
        portPfad_->setText(u("COM%1 (%2) ist nicht mehr vorhanden; die Verbindung wird wieder geöffnet, "
                             "sobald das Gerät zurück ist.")
                               .arg(letzterComPort())
                               .arg(geraetVon(letzterComPort())));
    } else if (bedienelemente().geraetWeg && letzterComPort() >= device::kMinPort) {
        portPfad_->setText(u("COM%1 (%2) ist nicht mehr vorhanden. Ein Klick auf das Verbindungsbild öffnet die "
                             "Verbindung wieder, sobald das Gerät zurück ist.")
                               .arg(letzterComPort())
                               .arg(geraetVon(letzterComPort())));
    } else if (const int versucht = versuchterComPort();
               shell::letzterComFehler() / 1000 == kKlasseOeffnen && versucht >= device::kMinPort &&
               !device::registry::openErrorText(versucht).empty()) {
        // The error line is one narrow field; the reason an open failed
        // (and what to do about it) is spelt out here in full.
        portPfad_->setText(u("COM%1 wurde nicht geöffnet – %2")
                               .arg(versucht)
                               .arg(QString::fromStdString(device::registry::openErrorText(versucht))));
    } else {
        portPfad_->setText(u("Keine Schnittstelle geöffnet."));
    }
}

// The list is refreshed when forced, on first use (invalid timer) or after more than 3000 ms; the
// reference returned stays valid until the next refresh replaces geraete_.
const std::vector<device::SerialDevice> &ComWindow::geraete(bool neu) {
    if (neu || !geraeteAlter_.isValid() || geraeteAlter_.elapsed() > 3000) {
        geraete_ = device::serialDevices();
        geraeteAlter_.start();
    }
    return geraete_;
}

// What the system knows of the device behind COMn: " – maker product", or
// " – nicht vorhanden" when its path leads nowhere; "" for a bound port.
QString ComWindow::geraetBeschreibung(int port) {
    // A bound port gets no description at all.
    if (!device::registry::boundDeviceName(port).empty())
        return {};
    const std::string pfad = geraetVon(port).toStdString();
    // The presence check applies only to a port that is not open; an open port is never reported
    // as missing.
    if (!device::registry::openPort(port) && !device::devicePresent(pfad))
        return u(" – nicht vorhanden");
    // An entry without a description, or one missing from the list, yields an empty suffix.
    if (const device::SerialDevice *d = device::findSerialDevice(geraete(), pfad); d && !d->description.empty())
        return u(" – ") + QString::fromStdString(d->description);
    return {};
}

void ComWindow::geraetepfadAendern() {
    // The port chosen in the ring; with none open, the one the user last
    // tried to open (a failed open puts the ring back to "not open").
    int p = port_->currentData().toInt();
    // Falls back to COM1 when no open was ever tried.
    if (p < device::kMinPort)
        p = versuchterComPort() >= device::kMinPort ? versuchterComPort() : 1;
    // A port the program bound itself (the built-in simulator) does not use
    // a device path; say so instead of asking for one that would not count.
    if (const std::string gebunden = device::registry::boundDeviceName(p); !gebunden.empty()) {
        ui::dialogs().message(QString("Gerätepfad für COM%1").arg(p).toStdString(),
                              QString("COM%1 ist vom Programm mit %2 verbunden.\nEin Gerätepfad kann dafür nicht "
                                      "eingestellt werden.")
                                  .arg(p)
                                  .arg(QString::fromStdString(gebunden))
                                  .toStdString());
        return;
    }
    std::string pfad = device::registry::devicePath(p);
    std::vector<std::pair<std::string, std::string>> auswahl;
    // A fresh list is forced. When the system path differs from the path, it is appended:
    // description "USB serial" and system path /dev/ttyUSB0 give "USB serial, /dev/ttyUSB0", and
    // an empty description gives just the system path.
    for (const device::SerialDevice &d : geraete(true))
        auswahl.emplace_back(d.path, d.path == d.systemPath ? d.description
                                                            : d.description + (d.description.empty() ? "" : ", ") +
                                                                  d.systemPath);
    // Cancelling the dialog leaves the path unchanged.
    if (!ui::dialogs().chooseLine(QString("Gerätepfad für COM%1").arg(p).toStdString(), pfad, auswahl, 255))
        return;
    // One line, without surrounding blanks; an empty path goes back to the
    // environment variable or the default.
    const QString zeile = QString::fromStdString(pfad).section('\n', 0, 0).trimmed();
    device::registry::setDevicePath(p, zeile.toStdString());
    // Only a change to the open port reconnects: close it, choose it again, then reopen it through
    // PortSelect.
    if (OffenerComPort() == p) {
        // Reconnect so that the new device is used at once.
        ComPortSchliessen();
        setPortWahl(p);
        PortSelect();
    }
    // Refreshes the labels so they show the new path and its source.
    zeigen();
}

void ComWindow::scann() {
    // The char passed for each step is ignored. repaint paints at once, which update would only do
    // once the event loop runs again.
    Scann([this](char) {
        // The window does not react during the search, but it shows what was
        // found so far (the progress line repaints itself).
        for (auto *l : suchLeds_)
            l->repaint();
    });
}

void ComWindow::zeigen() {
    const Bedienelemente &e = bedienelemente();
    {
        // Blocked so that setting the index programmatically emits no change signals. A value
        // missing from the ring gives -1, which max turns into item 0.
        QSignalBlocker b1(port_), b2(adresse_);
        port_->setCurrentIndex(std::max(0, port_->findData(e.port)));
        adresse_->setCurrentIndex(std::max(0, adresse_->findData(static_cast<int>(e.adresse))));
    }
    portEintraegeAktualisieren();
    status_->setChecked(e.statusAn);
    status_->setText(e.statusAn ? u("Statusabfrage ausschalten") : u("Statusabfrage einschalten"));
    // A timer is touched only when its state differs, because start() on an active timer would
    // restart its interval.
    if (e.timerAn != timer_->isActive())
        e.timerAn ? timer_->start() : timer_->stop();
    if (e.wartetAufGeraet != wiederTimer_->isActive())
        e.wartetAufGeraet ? wiederTimer_->start() : wiederTimer_->stop();
    // Aus leaves the LED off, Rot lights it red, and any other result lights it green.
    for (int i = 0; i < 9; ++i) {
        const SuchErgebnis r = e.suchLeds[i];
        suchLeds_[i]->setOnColor(r == SuchErgebnis::Rot ? kRot : kGruen);
        suchLeds_[i]->setOn(r != SuchErgebnis::Aus);
    }
    // Bit i of each register drives LED i; dimming disables the LEDs rather than switching them
    // off.
    for (int i = 0; i < 4; ++i) {
        statusLeds_[i]->setOn((e.statusRegister1 >> i) & 1);
        statusLeds_[i]->setEnabled(!e.ledsGedimmt);
    }
    for (int i = 0; i < 5; ++i) {
        fehlerLeds_[i]->setOn((e.statusRegister2 >> i) & 1);
        fehlerLeds_[i]->setEnabled(!e.ledsGedimmt);
    }
    idString_->setText(QString::fromStdString(e.idString));
    const QString text = QString::fromStdString(e.text);
    // The label is set only when the text has changed, and repainted only while visible.
    if (text != text_->text()) {
        text_->setText(text);
        // The progress line ("lese ID...", "Suche nach Gerät x") must be seen
        // before the exchange that follows blocks the window.
        if (text_->isVisible())
            text_->repaint();
    }
}

// Passes the register bits and the dim state on to the status copies through ui.
void ComWindow::statusLedsSpiegeln(int reg1, int reg2, bool gedimmt) {
    ui::statusKopienSetzen(reg1, reg2);
    ui::statusKopienDimmen(gedimmt);
}

// Updates the connection picture, then the port labels, which show whether a port is open.
void ComWindow::verbindungZeigen(int port) {
    ui::verbindungsbildSetzen(port);
    portEintraegeAktualisieren();
}

} // namespace connection
