/*
 * Builds the direct I/O window for the VRX-2: four output knobs with upper limits, four input
 * meters with minimum and maximum fields, a strip chart with zoom fields, and the sampling
 * controls. Outputs are sent whenever a knob changes. The "Eingänge abfragen" button writes all
 * four outputs, opens the optional log, reads the mode register and starts a timer; each tick
 * reads the four inputs, plots them and appends a log line. Readings and outputs are stored as
 * percent of full scale and the extremes in volts, and skaliereElemente turns them into the
 * configured units after any scaling change. The free functions at the end reach the one live
 * window through a file-level pointer and return 0 when there is none.
 */
#include "direct/direkt_window.h"

#include "base/dialogs.h"
#include "base/ini_file.h"
#include "base/services.h"
#include "base/settings.h"
#include "base/text1252.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "device/errors.h"
#include "device/vrx2_commands.h"
#include "direct/direkt_datei.h"
#include "direct/messlog.h"
#include "ui/help.h"
#include "ui/knob.h"
#include "ui/led.h"
#include "ui/meter.h"
#include "ui/number_field.h"
#include "ui/strip_chart.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace direct {

namespace {

// Set by the constructor; only the destructor of that same instance clears it.
DirektWindow *sgInstanz = nullptr;

constexpr const char *kSektion = "direkt";
// Raw full scale: a stored percentage p maps to the raw value kVoll * p / 100 before scaling.
constexpr double kVoll = config::kVollausschlag;
constexpr int kZoomXMin = 10;
constexpr int kZoomYMin = 10;
constexpr int kZoomYMax = 100;

// The literals hold umlauts, so they are read as UTF-8.
QString u(const char *text) {
    return QString::fromUtf8(text);
}

// The configuration keeps unit text in CP-1252; it is converted to UTF-8 for Qt.
QString einheit(const config::Einheit &e) {
    return QString::fromStdString(config::cp1252ZuUtf8(config::EinheitText(e)));
}

// The channel's engineering range in ascending order (a scaling may run
// downwards), for controls that need min <= max.
std::pair<double, double> aufsteigend(double a, double b) {
    // E.g. a scaling that maps raw 0..full to 100..0 gives the pair (0, 100).
    return {std::min(a, b), std::max(a, b)};
}

// The range output i (0..3) can take, in engineering units, ascending.
std::pair<double, double> ausgangsbereich(int i) {
    // Raw 0 and raw full scale through the output's current scaling, so the range follows the
    // configuration on every call.
    return aufsteigend(config::AusgangRohZuSkala(i, 0), config::AusgangRohZuSkala(i, kVoll));
}

const char *kPinbelegung = "Pinbelegung für den Direktbetrieb\n\n"
                           "Pin 1:    UB +15V DC\nPin 2:    UB GND\nPin 3:    Ausgang 1\nPin 4:    GND\n"
                           "Pin 5:    Ausgang 2\nPin 6:    GND\nPin 7:    Ausgang 3\nPin 8:    GND\n"
                           "Pin 9:    Ausgang 4\nPin 10:  Eingang 1\nPin 11:  GND\nPin 12:  Eingang 2\n"
                           "Pin 13:  GND\nPin 14:  Eingang 3\nPin 15:  GND\nPin 16:  Eingang 4";

} // namespace

// The controls must exist before the help texts, the LED hook and skaliereElemente touch them. The
// extremes start at +inf and -inf, so the first reading sets both.
DirektWindow::DirektWindow(QWidget *parent)
    : ui::ChildWindow("DIREKTPNL", u("Direkte Ein-/Ausgabe"), Optionen{true, {}}, parent) {
    sgInstanz = this;
    aufbauen();
    hilfetexteSetzen();
    // The log layer reports its file state through this hook; the destructor detaches it again.
    setLogLedHook([this](bool an) { dateiLed_->setOn(an); });
    shell::registerIniHandler(shell::IniFenster::Direkt, ReadIniDirektpanel, WriteIniDirektpanel);
    // Infinite extremes mean there is no reading yet: any finite voltage replaces them, and
    // skaliereElemente leaves the fields alone while they stay infinite.
    minVolt_.fill(std::numeric_limits<double>::infinity());
    maxVolt_.fill(-std::numeric_limits<double>::infinity());
    skaliereElemente();
}

// Closes the log first so that no further line is written, then detaches the hook and the INI
// handler. The instance pointer is cleared only if it still points here.
DirektWindow::~DirektWindow() {
    LogDateiSchliessen();
    setLogLedHook({});
    shell::unregisterIniHandler(shell::IniFenster::Direkt);
    if (sgInstanz == this)
        sgInstanz = nullptr;
}

DirektWindow *DirektWindow::instanz() {
    return sgInstanz;
}

void DirektWindow::aufbauen() {
    auto *haupt = new QVBoxLayout(inhalt());
    haupt->setContentsMargins(0, 0, 0, 0);

    // Outputs: knob with numeric entry and the upper limit below it.
    auto *ausgaenge = new QGroupBox(u("Ausgänge"), inhalt());
    auto *ag = new QGridLayout(ausgaenge);
    for (int i = 0; i < 4; ++i) {
        auto *titel = new QLabel(u("Ausgang %1").arg(i + 1), ausgaenge);
        titel->setAlignment(Qt::AlignCenter);
        ag->addWidget(titel, 0, i);
        ausgang_[i] = new ui::Knob(ausgaenge, QString("AUSGANG%1").arg(i + 1));
        ag->addWidget(ausgang_[i], 1, i);
        auto *grenze = new QHBoxLayout;
        grenze->addWidget(new QLabel(u("Begrenzung"), ausgaenge));
        begrenzung_[i] = new ui::Zahlenfeld(ausgaenge, QString("BEGRENZUNG%1").arg(i + 1));
        // The default limit of 10.0 is set before skaliereElemente gives the field its output
        // range.
        begrenzung_[i]->setValue(10.0);
        grenze->addWidget(begrenzung_[i], 1);
        ag->addLayout(grenze, 2, i);
        // Each knob change sends that output at once. The COM error display is reset, focus moves
        // to the knob's entry, and ausgangSchreiben applies the limit and writes output i + 1.
        connect(ausgang_[i], &ui::Knob::valueChanged, this, [this, i](double) {
            if (gHilfeAktiv)
                return;
            ComFehlerSetzen(0);
            ausgang_[i]->entry()->setFocus();
            ausgangSchreiben(i + 1);
        });
    }
    aufNull_ = new QPushButton(u("Ausgänge auf Null"), ausgaenge);
    aufNull_->setObjectName("AUSGAENGEAUFNULL");
    ag->addWidget(aufNull_, 1, 4, Qt::AlignBottom);
    ag->setRowStretch(1, 1);
    // Stretch factors 3 : 4 : 3 share the height among outputs, inputs and the chart row.
    haupt->addWidget(ausgaenge, 3);

    // Inputs: meter, minimum and maximum, trace toggle.
    auto *eingaenge = new QGroupBox(u("Eingänge"), inhalt());
    auto *eg = new QGridLayout(eingaenge);
    for (int i = 0; i < 4; ++i) {
        auto *spalte = new QVBoxLayout;
        plot_[i] = new QCheckBox(u("Eingang %1").arg(i + 1), eingaenge);
        plot_[i]->setObjectName(QString("PLOT%1").arg(i + 1));
        // All traces start visible; readIni may hide some.
        plot_[i]->setChecked(true);
        spalte->addWidget(plot_[i], 0, Qt::AlignHCenter);
        eingang_[i] = new ui::Meter(eingaenge, QString("EINGANG%1").arg(i + 1));
        eingang_[i]->setMinimumHeight(120);
        spalte->addWidget(eingang_[i], 1);
        auto *mm = new QGridLayout;
        min_[i] = new ui::Zahlenfeld(eingaenge, QString("MIN%1").arg(i + 1));
        max_[i] = new ui::Zahlenfeld(eingaenge, QString("MAX%1").arg(i + 1));
        // Min and max are display only; they change only through eingangLesen and
        // skaliereElemente.
        for (auto *f : {min_[i], max_[i]}) {
            f->setReadOnly(true);
            f->setFocusPolicy(Qt::NoFocus);
        }
        mm->addWidget(new QLabel("min", eingaenge), 0, 0);
        mm->addWidget(min_[i], 0, 1);
        mm->addWidget(new QLabel("max", eingaenge), 1, 0);
        mm->addWidget(max_[i], 1, 1);
        spalte->addLayout(mm);
        eg->addLayout(spalte, 0, i);
        // The toggle shows or hides its trace directly, with no help-mode check.
        connect(plot_[i], &QCheckBox::toggled, this, [this, i](bool an) { chart_->setTraceVisible(i, an); });
    }
    minMaxReset_ = new QPushButton(u("min/max Reset"), eingaenge);
    minMaxReset_->setObjectName("MINMAXRESET");
    eg->addWidget(minMaxReset_, 0, 4, Qt::AlignBottom);
    haupt->addWidget(eingaenge, 4);

    // Strip chart with its zoom fields, and the sampling controls.
    auto *unten = new QHBoxLayout;
    chart_ = new ui::StripChart(inhalt(), "STRIPCHART");
    chart_->setMinimumHeight(140);
    // Each trace toggle in its trace's colour, so the chart needs no legend.
    for (int i = 0; i < 4; ++i) {
        QPalette pal = plot_[i]->palette();
        pal.setColor(QPalette::Active, QPalette::WindowText, chart_->graph(i)->pen().color());
        pal.setColor(QPalette::Inactive, QPalette::WindowText, chart_->graph(i)->pen().color());
        plot_[i]->setPalette(pal);
    }
    unten->addWidget(chart_, 1);
    auto *seite = new QGridLayout;
    int zeile = 0;
    // Adds a label and field row to the side grid, makes the field the label's buddy, and advances
    // zeile.
    auto feld = [&](const char *text, QWidget *w) {
        auto *l = new QLabel(u(text), inhalt());
        l->setBuddy(w);
        seite->addWidget(l, zeile, 0);
        seite->addWidget(w, zeile++, 1);
    };
    zoomX_ = new ui::Zahlenfeld(inhalt(), "ZOOMX");
    zoomX_->setGanzzahlig(true);
    // Points per chart width, 10..10000; init replaces the 1000 default with a value taken from
    // the chart's pixel width.
    zoomX_->setRange(kZoomXMin, 10000);
    zoomX_->setSingleStep(100);
    zoomX_->setValue(1000);
    feld("Punkte/Breite", zoomX_);
    zoomY_ = new ui::Zahlenfeld(inhalt(), "ZOOMY");
    zoomY_->setGanzzahlig(true);
    // Y maximum in percent of full scale, 10..100.
    zoomY_->setRange(kZoomYMin, kZoomYMax);
    zoomY_->setValue(100);
    feld("Y-Maximum [%]", zoomY_);
    abtastzeit_ = new ui::Zahlenfeld(inhalt(), "ABTASTZEIT");
    // The field keeps what the user typed; the timer never runs faster than
    // every 0.2 s (abtastzeitGeaendert).
    abtastzeit_->setRange(0.01, 3600.0);
    abtastzeit_->setDecimals(2);
    abtastzeit_->setSingleStep(0.2);
    abtastzeit_->setValue(1.0);
    feld("Abtast-\nzeit [s]", abtastzeit_);
    abfragen_ = new QPushButton(u("Eingänge abfragen"), inhalt());
    abfragen_->setObjectName("ABFRAGEN");
    // The checked state mirrors whether sampling runs; abfrageStarten and abfrageStoppen set it.
    abfragen_->setCheckable(true);
    abfragen_->setMinimumWidth(abfragen_->fontMetrics().horizontalAdvance(u("Eingänge abfragen")) + 24);
    seite->addWidget(abfragen_, zeile++, 0, 1, 2);
    auto *datei = new QHBoxLayout;
    dateiSpeichern_ = new QCheckBox(u("In Datei speichern"), inhalt());
    dateiSpeichern_->setObjectName("DATEISPEICHERN");
    dateiLed_ = new ui::Led(inhalt(), "DATEISPEICHERNLED");
    datei->addWidget(dateiSpeichern_);
    datei->addWidget(dateiLed_);
    datei->addStretch(1);
    seite->addLayout(datei, zeile++, 0, 1, 2);
    // The stretch row pushes the back button to the bottom of the side column.
    seite->setRowStretch(zeile++, 1);
    seite->addWidget(makeZurueckButton("ZURUECK", u("Zurück zum Hauptfenster")), zeile++, 0, 1, 2);
    unten->addLayout(seite);
    haupt->addLayout(unten, 3);

    // Only abfrageStarten starts the timer, and it resets the interval from the sample-time field
    // each time.
    timer_ = new QTimer(this);
    timer_->setObjectName("TIMER");
    timer_->setInterval(1000);

    DateiMenueErweitern(*this, *chart_);
    auto *pins = addHilfeMenu()->addAction(u("VRX-2 Pinbelegung"));
    pins->setObjectName("PINBELEGUNG");
    connect(pins, &QAction::triggered, this, [this] {
        if (!gHilfeAktiv)
            pinbelegung();
    });

    connect(aufNull_, &QPushButton::clicked, this, [this] {
        if (!gHilfeAktiv)
            ausgaengeAufNull();
    });
    connect(minMaxReset_, &QPushButton::clicked, this, [this] {
        // Only a request: the extremes are cleared at the next input read, not here.
        if (!gHilfeAktiv)
            resetAnfrage_ = true;
    });
    // In help mode the click has already toggled the button. It is set back with signals blocked,
    // so the revert starts no second handler round.
    connect(abfragen_, &QPushButton::clicked, this, [this](bool an) {
        if (gHilfeAktiv) {
            QSignalBlocker b(abfragen_);
            abfragen_->setChecked(!an);
            return;
        }
        abfragen(an);
    });
    // Sample time and zoom change only when the fields emit valueCommitted.
    connect(abtastzeit_, &ui::Zahlenfeld::valueCommitted, this, [this] { abtastzeitGeaendert(); });
    connect(zoomX_, &ui::Zahlenfeld::valueCommitted, this, [this] { zoomGeaendert(); });
    connect(zoomY_, &ui::Zahlenfeld::valueCommitted, this, [this] { zoomGeaendert(); });
    connect(timer_, &QTimer::timeout, this, [this] { timerTick(); });
}

// Attaches a help text to each control for help mode.
void DirektWindow::hilfetexteSetzen() {
    auto setzen = [](QWidget *w, const char *text) { ui::setHelpText(w, u(text)); };
    setzen(abfragen_, "Schaltet die laufende Abfrage der\nEingänge ein und aus.");
    setzen(aufNull_,
           "Setzt alle vier Ausgänge auf Null. Null bezieht sich hier auf die\nphysikalische Einheit nach "
           "der Umrechnung und entspricht nicht\nunbedingt Null Volt am Ausgang der VRX-2.");
    setzen(abtastzeit_,
           "Das Zeitintervall mit dem die Eingänge\nder VRX-2 abgefragt werden, wenn 'Eingänge\nabfragen' "
           "aktiv ist.");
    setzen(zoomX_,
           "Wieviel Abtastpunkte sollen im Diagramm pro\nDiagrammbreite dargestellt werden?\nDurch größere "
           "Werte kann ein größerer Zeitraum\ndargestellt werden, kleinere Werte bewirken,\ndaß das Diagramm "
           "in X-Richtung vergrößert wird.");
    setzen(zoomY_,
           "Der Maximalwert des Diagramms in Prozent.\nDer Wert 100 zeigt den gesammten Eingangs-\nspannungs"
           "bereich. Durch kleinere Werte können\nkleine Spannungen vergrößert dargestellt werden.");
    setzen(minMaxReset_, "Setzt alle Min- und Max-Werte zurück.");
    setzen(dateiSpeichern_, "Protokollieren der Ein- und Ausgänge in eine Textdatei.");
    setzen(dateiLed_, "LED grün -> speichern in eine Datei ist aktiv.");
    setzen(chart_, "Graphische Darstellung der Eingänge.\nSkala: 0 bis 100%");
    for (int i = 0; i < 4; ++i) {
        setzen(ausgang_[i],
               "Die vier Ausgänge der VRX-2 können mit\nden Drehreglern oder durch Eingabe eines\n"
               "Zahlenwertes eingestellt werden.\nDie Einheit der Zahlenwerte entspricht der\nEinheit, "
               "die im Fenster 'Konfiguration'\neingestellt wurde.");
        setzen(plot_[i], "Bestimmt, ob dieser Eingang als Kurvendiagramm\ndargestellt werden soll.");
        setzen(eingang_[i],
               "Analogeingang der VRX-2, dargestellt mit einem\nnachgebildeten Zeigerinstrument sowie "
               "einem\nZahlenwert. Die Eingänge werden gelesen, wenn\nder Knopf 'Eingänge lesen' "
               "aktiviert wurde.\nDie Einheit der Zahlenwerte entspricht der Einheit,\ndie im Fenster "
               "'Konfiguration' eingestellt wurde.");
        setzen(min_[i],
               "Kleinster aufgetretener Wert für diesen Eingang.\nDer Wert kann mit dem Knopf 'min/max "
               "Reset' zurück-\ngesetzt werden.");
        setzen(max_[i],
               "Größter aufgetretener Wert für diesen Eingang.\nDer Wert kann mit dem Knopf 'min/max "
               "Reset'\nzurückgesetzt werden.");
        setzen(begrenzung_[i],
               "Die Ausgänge werden auf den hier eingestellten Wert begrenzt.\nSo kann vermieden "
               "werden, dass versehentlich ein gefährlich hoher\nWert eingestellt wird.");
    }
}

// Zeroes the stored percentages, so meters and knobs show what raw 0 maps to. Sizes the X zoom
// from the chart width now, or at the next show if the window is hidden. Always returns 0.
int DirektWindow::init() {
    diagrammwert_.fill(0.0);
    ausgangswert_.fill(0.0);
    // The chart's width is known only once the window is laid out, which at
    // start-up happens when it is first shown.
    if (isVisible())
        punkteProBreiteSetzen();
    else
        punkteNachBreite_ = true;
    skaliereElemente();
    return 0;
}

// Forces layout and a replot so that plotAreaWidth reflects the real size, then uses half a point
// per pixel, at least kZoomXMin. E.g. 700 px gives 350 points; 15 px gives 7, raised to 10.
void DirektWindow::punkteProBreiteSetzen() {
    punkteNachBreite_ = false;
    if (layout())
        layout()->activate();
    chart_->replot();
    // Half a point per pixel of the chart's width.
    const int punkte = std::max(kZoomXMin, chart_->plotAreaWidth() / 2);
    chart_->setPointsPerScreen(punkte);
    zoomX_->setValue(punkte);
}

// Runs the sizing that init deferred while the window was hidden.
void DirektWindow::showEvent(QShowEvent *ev) {
    ui::ChildWindow::showEvent(ev);
    if (punkteNachBreite_)
        punkteProBreiteSetzen();
}

// Recomputes each control's range, decimals, unit and shown value from the current configuration.
// Stored percentages and volts stay as they are, so it can run after any scaling change.
void DirektWindow::skaliereElemente() {
    for (int i = 0; i < 4; ++i) {
        const auto [inLo, inHi] =
            aufsteigend(config::EingangRohZuSkala(i, 0), config::EingangRohZuSkala(i, kVoll));
        const int inStellen = Nachkommastellen(inLo, inHi, kVoll);
        eingang_[i]->setRange(inLo, inHi);
        // The meter value is rebuilt from the stored percentage: 50 % maps to raw kVoll / 2
        // through the current scaling.
        eingang_[i]->setValue(config::EingangRohZuSkala(i, kVoll * diagrammwert_[i] / 100.0));
        eingang_[i]->setDecimals(inStellen);
        eingang_[i]->setLabel(einheit(gKonfig.ineinheit[i]));
        for (auto *f : {min_[i], max_[i]}) {
            f->setRange(inLo, inHi);
            f->setDecimals(inStellen);
        }
        // Minimum and maximum are kept in volts: show them in the new units
        // too, or they would stand in the old ones next to the new meter.
        if (std::isfinite(minVolt_[i]))
            min_[i]->setValue(config::EingangVoltZuSkala(i, minVolt_[i]));
        if (std::isfinite(maxVolt_[i]))
            max_[i]->setValue(config::EingangVoltZuSkala(i, maxVolt_[i]));
        const auto [outLo, outHi] = ausgangsbereich(i);
        const int outStellen = Nachkommastellen(outLo, outHi, kVoll);
        ausgang_[i]->setRange(outLo, outHi);
        ausgang_[i]->setValue(config::AusgangRohZuSkala(i, kVoll * ausgangswert_[i] / 100.0));
        ausgang_[i]->setDecimals(outStellen);
        ausgang_[i]->setLabel(einheit(gKonfig.outeinheit[i]));
        // A limit outside the output's range would limit nothing, or
        // (below it) send a value the output cannot take.
        begrenzung_[i]->setRange(outLo, outHi);
        begrenzung_[i]->setDecimals(outStellen);
    }
}

// Converts the engineering value to volts, then to percent of voutmax, and sends a tenth of that
// percent, so 0..100 % goes out as 0.0..10.0. E.g. voutmax 10 V and 2.5 V give 25 %, sent as 2.5.
int DirektWindow::ausgangSenden(int n, double wert, int port, char adresse) {
    const double volt = config::AusgangSkalaZuVolt(n - 1, wert);
    const double prozent = 100.0 * volt / gKonfig.voutmax;
    const std::string kanal = "a" + std::to_string(n);
    const int fehler = QELVRX2_AusgangSchreiben(port, adresse, kanal.c_str(), 0.1 * prozent);
    // Only a value the box took counts as the output's value (the log shows it).
    if (fehler == 0)
        ausgangswert_[n - 1] = prozent;
    else
        ComFehlerSetzen(fehler);
    return fehler;
}

// With no open port it returns the error without touching the knob. Otherwise it calls uebernehmen
// on the limit field before reading it, clamps the knob to that limit and sends. Only the upper
// limit is applied.
int DirektWindow::ausgangSchreiben(int n) {
    const int port = OffenerComPort();
    if (port == connection::kKeinPort) {
        ComFehlerSetzen(kFehlerAusgangOhnePort);
        return kFehlerAusgangOhnePort;
    }
    ui::Knob *knopf = ausgang_[n - 1];
    begrenzung_[n - 1]->uebernehmen();
    const double grenze = begrenzung_[n - 1]->value();
    double wert = knopf->value();
    // E.g. knob 12.0 with limit 8.0: the knob is moved to 8.0 and 8.0 is sent.
    if (wert > grenze) {
        knopf->setValue(grenze);
        wert = grenze;
    }
    return ausgangSenden(n, wert, port, GeraeteAdresse());
}

// Resets the error display once, then looks up the port again for each output. A missing port
// records the error and moves on, so all four outputs are tried; send errors are recorded by
// ausgangSenden and do not stop the loop.
void DirektWindow::ausgaengeAufNull() {
    ComFehlerSetzen(0);
    for (int n = 1; n <= 4; ++n) {
        const int port = OffenerComPort();
        if (port == connection::kKeinPort) {
            ComFehlerSetzen(kFehlerAusgangOhnePort);
            continue;
        }
        // The engineering zero, or the end of the range nearest to it when
        // the range does not hold 0 (either way round).
        const auto [lo, hi] = ausgangsbereich(n - 1);
        // E.g. a range of 4..20 gives 4, -10..-2 gives -2, and -5..5 gives 0.
        const double ziel = std::clamp(0.0, lo, hi);
        ausgang_[n - 1]->setValue(ziel);
        ausgangSenden(n, ziel, port, GeraeteAdresse());
    }
}

// Writes all four outputs before starting or stopping; the first failure stops sampling and
// returns with no log text. On stop, kLogBeendet is written before abfrageStoppen closes the log.
void DirektWindow::abfragen(bool an) {
    for (int n = 1; n <= 4; ++n) {
        if (ausgangSchreiben(n) != 0) {
            abfrageStoppen();
            return;
        }
    }
    if (an) {
        abfrageStarten();
        return;
    }
    LogText(kLogBeendet);
    abfrageStoppen();
}

// The log is opened first; if that fails, only a popup follows. A failed mode read stops
// everything again, which also closes any log just opened. The sample time is applied before the
// timer starts.
void DirektWindow::abfrageStarten() {
    if (int fehler = LogDateiOeffnen(dateiSpeichern_->isChecked(), LogBereicheAusKonfig()); fehler != 0)
        QEL_Fehlerpopup(fehler); // sampling goes on without a log

    const int port = OffenerComPort();
    int modus = 0;
    const int fehler = port == connection::kKeinPort ? kFehlerModusOhnePort
                                                     : QELVRX2_ModusLesen(port, GeraeteAdresse(), &modus);
    if (fehler != 0) {
        ComFehlerSetzen(fehler);
        // Not sampling: the button and the log must not say otherwise.
        abfrageStoppen();
        return;
    }
    // A set kModusStartStoppEingang bit means input 4 is the box's start/stop input, so that
    // channel is turned off.
    eingang4Setzen((modus & kModusStartStoppEingang) == 0);
    ComFehlerSetzen(0);
    abtastzeitGeaendert();
    timer_->start();
    abfragen_->setChecked(true);
    abfragen_->setText(u("Abfragen beenden"));
    // The log choice is fixed while sampling runs; abfrageStoppen enables it again.
    dateiSpeichern_->setEnabled(false);
}

// Sets the idle state unconditionally, whether or not sampling ran.
void DirektWindow::abfrageStoppen() {
    LogDateiSchliessen();
    timer_->stop();
    abfragen_->setChecked(false);
    abfragen_->setText(u("Eingänge abfragen"));
    dateiSpeichern_->setEnabled(true);
}

// Sampling counts as running exactly while the timer is active.
bool DirektWindow::abfrageLaeuft() const {
    return timer_->isActive();
}

// Unchecking the toggle hides the trace through its toggled handler. Turning the channel back on
// does not check the toggle again.
void DirektWindow::eingang4Setzen(bool verfuegbar) {
    // With input 4 as the box's start/stop input, its reading means nothing.
    eingang4_ = verfuegbar;
    if (!verfuegbar)
        plot_[3]->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{plot_[3], min_[3], max_[3], eingang_[3]})
        w->setEnabled(verfuegbar);
}

// Uses the field's value but never less than kMinAbtastzeit, rounded to whole milliseconds; e.g.
// 1.234 s gives 1234 ms.
void DirektWindow::abtastzeitGeaendert() {
    const double sekunden = std::max(abtastzeit_->value(), kMinAbtastzeit);
    timer_->setInterval(static_cast<int>(std::lround(sekunden * 1000.0)));
}

// A non-positive X zoom falls back to kZoomXMin, and the Y maximum is held within 10..100 whatever
// the field holds.
void DirektWindow::zoomGeaendert() {
    const int punkte = static_cast<int>(zoomX_->value());
    chart_->setPointsPerScreen(punkte > 0 ? punkte : kZoomXMin);
    chart_->setYMax(std::clamp(static_cast<int>(zoomY_->value()), kZoomYMin, kZoomYMax));
}

// Reads input n (1..4). The box's 0..10 number is turned into volts by vinmax, shown in
// engineering units, and stored as percent of vinmax for the chart. The chart gets one point set
// per pass, pushed when n is 4, so input 4 must be read last.
int DirektWindow::eingangLesen(int n) {
    const int i = n - 1;
    const int port = OffenerComPort();
    if (port == connection::kKeinPort) {
        ComFehlerSetzen(kFehlerEingangOhnePort);
        return kFehlerEingangOhnePort;
    }
    // While input 4 serves as start/stop, it is plotted as 0 without a read and still pushes the
    // pass's points.
    if (n == 4 && !eingang4_) {
        diagrammwert_[i] = 0.0;
        chart_->plotPoints(diagrammwert_);
        return 0;
    }
    double messwert = 0.0;
    const std::string kanal = "e" + std::to_string(n);
    if (int fehler = QELVRX2_EingangLesen(port, GeraeteAdresse(), kanal.c_str(), &messwert); fehler != 0) {
        ComFehlerSetzen(fehler);
        return fehler;
    }
    // E.g. a box value of 2.5 with vinmax 10 V gives 2.5 V and 25 % for the chart.
    const double volt = messwert / 10.0 * gKonfig.vinmax;
    const double angezeigt = config::EingangVoltZuSkala(i, volt);
    eingang_[i]->setValue(angezeigt);
    diagrammwert_[i] = 100.0 * volt / gKonfig.vinmax;
    if (n == 4)
        chart_->plotPoints(diagrammwert_);
    // A pending reset clears all four channels at the first input read after the click, so each
    // channel restarts from its next reading.
    if (resetAnfrage_) {
        minVolt_.fill(std::numeric_limits<double>::infinity());
        maxVolt_.fill(-std::numeric_limits<double>::infinity());
        resetAnfrage_ = false;
    }
    // Extremes are compared in volts so they stay valid across scaling changes; the fields show
    // the engineering value.
    if (volt > maxVolt_[i]) {
        maxVolt_[i] = volt;
        max_[i]->setValue(angezeigt);
    }
    if (volt < minVolt_[i]) {
        minVolt_[i] = volt;
        min_[i]->setValue(angezeigt);
    }
    return 0;
}

// One pass reads inputs 1..4 in order, then logs both sides' percentages. A read error logs the
// abort and its message and stops sampling; a log-write error stops sampling and shows a popup.
void DirektWindow::timerTick() {
    // A transfer holds the line; sampling goes on once it is over.
    if (ui::uebertragungLaeuft())
        return;
    for (int n = 1; n <= 4; ++n) {
        if (const int fehler = eingangLesen(n); fehler != 0) {
            LogText(kLogAbbruch);
            LogText(QEL_Fehlermeldung(fehler));
            LogText("\n");
            abfrageStoppen();
            return;
        }
    }
    // ausgangswert_ holds the last values the box accepted, not the knob positions.
    LogWerte werte;
    werte.diagrammwert = diagrammwert_;
    werte.ausgangswert = ausgangswert_;
    werte.eingang4Verfuegbar = eingang4_;
    if (const int fehler = LogZeileSchreiben(werte); fehler != 0) {
        abfrageStoppen();
        QEL_Fehlerpopup(fehler);
    }
}

// Stops sampling, and with it the log, when the window is left.
void DirektWindow::vorFensterwechsel() {
    abfrageStoppen();
}

void DirektWindow::pinbelegung() {
    ui::dialogs().message("VRX-2 Pinbelegung", kPinbelegung);
}

// A positive return from GetInt or GetDouble is taken as the key being present; a missing key
// leaves the current state. kurve sets both the toggle and the trace. Always returns 0.
int DirektWindow::readIni(shell::IniFile &ini) {
    for (int i = 0; i < 4; ++i) {
        int kurve = 1;
        // E.g. kurve1=0 hides trace 1; any non-zero value shows it.
        if (ini.GetInt(kSektion, "kurve" + std::to_string(i + 1), kurve) > 0) {
            plot_[i]->setChecked(kurve != 0);
            chart_->setTraceVisible(i, kurve != 0);
        }
        // A limit outside the output's range (or NaN) is none the window
        // could have written: the default stays, as for a malformed key.
        double grenze = 0.0;
        const auto [lo, hi] = ausgangsbereich(i);
        // The field gets the current output range first, so the check below uses the same bounds
        // as the field.
        begrenzung_[i]->setRange(lo, hi);
        // E.g. with range 0..100, grenze3=150 keeps the current limit.
        if (ini.GetDouble(kSektion, "grenze" + std::to_string(i + 1), grenze) > 0 && grenze >= lo &&
            grenze <= hi)
            begrenzung_[i]->setValue(grenze);
    }
    return 0;
}

// Writes kurve1..4 as 0 or 1 and grenze1..4 after uebernehmen, so the stored limit is what the
// field holds. Always returns 0.
int DirektWindow::writeIni(shell::IniFile &ini) {
    for (int i = 0; i < 4; ++i)
        ini.PutInt(kSektion, "kurve" + std::to_string(i + 1), plot_[i]->isChecked() ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        begrenzung_[i]->uebernehmen();
        ini.PutDouble(kSektion, "grenze" + std::to_string(i + 1), begrenzung_[i]->value());
    }
    return 0;
}

} // namespace direct

// Entry points for the rest of the program; each one does nothing and returns 0 when no window
// exists.
int DirektpanelInit() {
    auto *w = direct::DirektWindow::instanz();
    return w ? w->init() : 0;
}

int DirektpanelClear() {
    return 0;
}

void Direktpanel_SkaliereElemente() {
    if (auto *w = direct::DirektWindow::instanz())
        w->skaliereElemente();
}

// Always returns 0.
int AbbruchWeilDirektpanelNichtGespeichert() {
    return 0;
}

// Registered by the constructor as the Direkt INI handler; forwards to the live window.
int ReadIniDirektpanel(shell::IniFile &ini) {
    auto *w = direct::DirektWindow::instanz();
    return w ? w->readIni(ini) : 0;
}

int WriteIniDirektpanel(shell::IniFile &ini) {
    auto *w = direct::DirektWindow::instanz();
    return w ? w->writeIni(ini) : 0;
}
