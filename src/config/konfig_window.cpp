/*
 * Builds the configuration window: two groups of four rows, outputs and inputs, each mapping a
 * voltage range to a scaled range with a unit, plus one ring per group for the full-scale voltage.
 * Values move between the controls and the global gKonfig only through lesen (controls into
 * gKonfig) and schreiben (gKonfig into controls). The constructor installs both as the panel hooks
 * and fills the controls once from gKonfig. The last constructed window is kept in a file-level
 * pointer so that free functions can reach it, and its destructor removes the pointer and the
 * hooks. Leaving the window runs lesen and then the installed scaling callbacks; the ini functions
 * wrap KonfigpanelSchreiben and KonfigpanelLesen around the conversion of gKonfig.
 */
#include "config/konfig_window.h"

#include "base/dialogs.h"
#include "base/ini_file.h"
#include "base/services.h"
#include "base/text1252.h"
#include "config/konfig.h"
#include "device/errors.h"
#include "ui/help.h"
#include "ui/number_field.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>
#include <limits>

namespace config {

namespace {

// A function-local static is built on its first use, so the callbacks exist whenever any file
// calls in, regardless of static initialisation order; setSkalierungsaufrufe replaces all three at
// once.
Skalierungsaufrufe &aufrufe() {
    static Skalierungsaufrufe a;
    return a;
}

// Holds the window whose constructor ran last and is nullptr when there is none. The destructor
// clears it only if it still points to itself, so destroying an older window never unhooks a newer
// one.
KonfigFenster *sgFenster = nullptr;

// Used as both bounds of the input voltage fields, so any input voltage is accepted; output
// voltages are capped at kAusgangsspannungMax instead.
constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

// Help texts handed to ui::setHelpText for the controls; the embedded newlines break the text into
// lines.
const char *kHilfeAusgang =
    "Die Spannungen der Ausgänge der VRX-2 können innerhalb von \nVRX2-Dadaduvad in andere physikalische Größen "
    "umgerechnet \nwerden. Das ist nützlich, wenn mit der VRX-2 ein anderes Gerät \ngesteuert wird.\nBeispiel:\n"
    "Wenn an Ausgang 1 ein 0-60 Volt Netzgerät angeschlossen ist, das \neine Steuerspannung von 0-5 Volt "
    "erwartet, so muß für Ausgang 1 \nfolgendes eingestellt werden:\n'Ausgang 1 von 0.0 bis 5.0 V wird "
    "umgerechnet in 0.000 bis 60.000 V'";
const char *kHilfeEinheitAus = "Die Bezeichnung der Einheit für die Ausgangsgröße.";
const char *kHilfeEingang =
    "Die Spannungen der Eingänge der VRX-2 können innerhalb von \nVRX2-Dadaduvad in andere physikalische Größen "
    "umgerechnet \nwerden. Das ist nützlich, wenn mit der VRX-2 z.B. ein Sensor \nabgefragt wird.\nBeispiel:\n"
    "Wenn an Eingang 1 ein 0-1000 mBar Drucksensor angeschlossen ist, \nder eine Ausgangsspannung von 1-6 Volt "
    "liefert, so muß für Eingang 1 \nfolgendes eingestellt werden:\n'Eingang 1 von 1.0 bis 6.0 V wird "
    "umgerechnet in 0.000 bis 1000.000 mBar'";
const char *kHilfeEinheitEin = "Die Bezeichnung der Einheit für die Eingangsgröße.";
const char *kHilfeEingangsbereich = "Die VRX-2 Box ist mit 0-10V oder 0-4V Eingängen erhältlich\n(unterschiedliche "
                                    "Hardware). Welche Box benutzt wird, muß\nhier eingestellt werden.";
const char *kHilfeAusgangsbereich = "Die VRX-2 Box ist mit 0-10V oder 0-4V Ausgängen erhältlich\n(unterschiedliche "
                                    "Hardware). Welche Box benutzt wird, muß\nhier eingestellt werden.";
const char *kHilfeStandard = "Setzt alle Eingabefelder auf die Standardwerte\n( 0 bis 10V ) zurück.";

// The item data, not the text, carries the full-scale voltage as a double, and lesen stores it
// directly into voutmax or vinmax. The first three items are the fixed choices, which ringSetzen
// never removes.
QComboBox *bereichsring(QWidget *parent, const char *name) {
    auto *ring = new QComboBox(parent);
    ring->setObjectName(name);
    ring->addItem("0 - 4.095 V", 4.095);
    ring->addItem("0 - 5 V", 5.0);
    ring->addItem("0 - 10 V", 10.0);
    return ring;
}

// A full-scale voltage from a file that is none of the three ring values
// still shows (as an extra item) and is read back unchanged.
void ringSetzen(QComboBox *ring, double v) {
    // Only one extra item at a time: the one of the value shown.
    for (int j = ring->count() - 1; j >= 3; --j)
        if (ring->itemData(j).toDouble() != v)
            ring->removeItem(j);
    // If no item holds v, a new one is appended and selected: 4.1, for example, is none of 4.095,
    // 5 and 10, so an item "0 - 4.1 V" is added.
    int i = ring->findData(v);
    if (i < 0) {
        // The 'g' format with 16 significant digits keeps the label true to the stored value while
        // dropping trailing zeros, so 4.1 shows as "4.1".
        ring->addItem(QString("0 - %1 V").arg(v, 0, 'g', 16), v);
        i = ring->count() - 1;
    }
    ring->setCurrentIndex(i);
}

// Converts the field's text to Windows-1252, the encoding of the stored unit; einheitZeigen does
// the reverse.
std::string einheitLesen(QLineEdit *e) { return utf8ZuCp1252(e->text().toStdString()); }

void einheitZeigen(QLineEdit *e, const Einheit &einheit) {
    e->setText(QString::fromStdString(cp1252ZuUtf8(EinheitText(einheit))));
    // setText leaves the cursor at the end, so a long unit would show its tail in the narrow
    // field; moving it to 0 shows the beginning.
    e->setCursorPosition(0);
}

} // namespace

void setSkalierungsaufrufe(Skalierungsaufrufe a) { aufrufe() = std::move(a); }

// Loops over pointers so each std::function is tested in place; calling an empty one would throw
// std::bad_function_call, hence the check.
void SkalierungWeitergeben() {
    for (auto *f : {&aufrufe().kurven, &aufrufe().kennlinie, &aufrufe().direkt})
        if (*f)
            (*f)();
}

KonfigFenster::KonfigFenster(QWidget *parent) : ui::ChildWindow("KONFIGPNL", "Konfiguration", parent) {
    laden_ = addDateiAction("Konfigurationsdatei laden");
    speichern_ = addDateiAction("Konfigurationsdatei speichern");
    // Both file actions go through dateiBefehl, which ignores them while gHilfeAktiv is set.
    connect(laden_, &QAction::triggered, this, [this] { dateiBefehl(true); });
    connect(speichern_, &QAction::triggered, this, [this] { dateiBefehl(false); });

    auto *lay = new QVBoxLayout(inhalt());
    lay->setContentsMargins(0, 0, 0, 0);
    // A stretch factor of 1 on each group splits spare height equally between outputs and inputs.
    lay->addWidget(gruppe(true), 1);
    lay->addWidget(gruppe(false), 1);

    auto *knoepfe = new QHBoxLayout;
    auto *standard = new QPushButton(QString::fromUtf8("auf Standardwerte zurücksetzen"), this);
    standard->setObjectName("STANDARDWERTE");
    ui::setHelpText(standard, QString::fromUtf8(kHilfeStandard));
    // The reset does nothing while gHilfeAktiv is set.
    connect(standard, &QPushButton::clicked, this, [this] {
        if (!gHilfeAktiv)
            standardwerte();
    });
    knoepfe->addWidget(standard);
    knoepfe->addStretch(1);
    knoepfe->addWidget(makeZurueckButton("HAUPTFENSTER", QString::fromUtf8("zurück zum Hauptfenster")));
    lay->addLayout(knoepfe);

    // The controls built by gruppe above must exist before einheitenBegrenzen and schreiben touch
    // them; schreiben then shows the current gKonfig so the window does not open with blank
    // fields.
    sgFenster = this;
    einheitenBegrenzen();
    // The hooks pass on the results of lesen and schreiben, which are always 0.
    setKonfigpanelHooks([this] { return lesen(); }, [this] { return schreiben(); });
    schreiben();
}

// Only the window registered in sgFenster removes the hooks, by installing empty functions.
KonfigFenster::~KonfigFenster() {
    if (sgFenster == this) {
        sgFenster = nullptr;
        setKonfigpanelHooks({}, {});
    }
}

// Builds one group: a unit header in row 0, column 8; channel rows 1 to 4 in columns 0 to 8; the
// range ring in row 5. The row widgets go into aus_ or ein_ and the ring into the matching member.
QWidget *KonfigFenster::gruppe(bool ausgaenge) {
    auto *box = new QGroupBox(ausgaenge ? QString::fromUtf8("Skalierung der Ausgänge")
                                        : QString::fromUtf8("Skalierung der Eingänge"),
                              inhalt());
    // Spare height goes above and below the rows, not between header and rows.
    auto *rahmen = new QVBoxLayout(box);
    auto *grid = new QGridLayout;
    rahmen->addStretch(1);
    rahmen->addLayout(grid);
    rahmen->addStretch(1);
    grid->setHorizontalSpacing(6);
    const QString hilfe = QString::fromUtf8(ausgaenge ? kHilfeAusgang : kHilfeEingang);
    const QString hilfeEinheit = QString::fromUtf8(ausgaenge ? kHilfeEinheitAus : kHilfeEinheitEin);
    // io goes into each object name: output row 2, for example, gets SPANNUNG_OUTMIN2 and
    // SKALAOUTMAX2, while input row 3 gets SKALAINMIN3.
    const QString io = ausgaenge ? "OUT" : "IN";
    auto *einheitKopf = new QLabel("(Einheit)", box);
    ui::setHelpText(einheitKopf, hilfeEinheit);
    grid->addWidget(einheitKopf, 0, 8, Qt::AlignHCenter | Qt::AlignBottom);
    auto &zeilen = ausgaenge ? aus_ : ein_;
    for (int n = 1; n <= 4; ++n) {
        // Row n is stored at index n - 1 of the chosen array.
        Zeile &z = zeilen[n - 1];
        // Voltage fields show 1 decimal and scale fields 3; the lambda captures box and hilfe by
        // reference, and both outlive the loop.
        auto feld = [&](const QString &name, int decimals) {
            auto *f = new ui::Zahlenfeld(box, name);
            f->setDecimals(decimals);
            ui::setHelpText(f, hilfe);
            return f;
        };
        z.spannungMin = feld(QString("SPANNUNG_%1MIN%2").arg(io).arg(n), 1);
        z.spannungMax = feld(QString("SPANNUNG_%1MAX%2").arg(io).arg(n), 1);
        z.skalaMin = feld(QString("SKALA%1MIN%2").arg(io).arg(n), 3);
        z.skalaMax = feld(QString("SKALA%1MAX%2").arg(io).arg(n), 3);
        // Outputs accept only 0 to kAusgangsspannungMax; inputs are unbounded, so a range such as
        // 1.0 to 6.0 V, or a negative one, fits.
        if (ausgaenge) {
            z.spannungMin->setRange(0.0, kAusgangsspannungMax);
            z.spannungMax->setRange(0.0, kAusgangsspannungMax);
        } else {
            z.spannungMin->setRange(-kUnbegrenzt, kUnbegrenzt);
            z.spannungMax->setRange(-kUnbegrenzt, kUnbegrenzt);
        }
        z.einheit = new QLineEdit(box);
        z.einheit->setObjectName(QString("EINHEIT%1%2").arg(io).arg(n));
        ui::setHelpText(z.einheit, hilfeEinheit);
        // Wide enough for a nine-character sample plus 12 pixels, one character more than the 8
        // that einheitenBegrenzen allows.
        z.einheit->setMinimumWidth(z.einheit->fontMetrics().horizontalAdvance("mBar/min0") + 12);
        const QString vorne =
            QString::fromUtf8(ausgaenge ? "VRX-2 Ausgang %1 von" : "VRX-2 Eingang %1 von").arg(n);
        // c steps through columns 0 to 8 of the row and ends at 9, the span used by the ring row
        // below.
        int c = 0;
        auto *vorneLabel = new QLabel(vorne, box);
        // Both groups' columns line up: the first column is as wide as the
        // wider of the two labels.
        vorneLabel->setMinimumWidth(std::max(vorneLabel->fontMetrics().horizontalAdvance("VRX-2 Ausgang 8 von"),
                                             vorneLabel->fontMetrics().horizontalAdvance("VRX-2 Eingang 8 von")));
        grid->addWidget(vorneLabel, n, c++);
        grid->addWidget(z.spannungMin, n, c++);
        grid->addWidget(new QLabel("bis", box), n, c++);
        grid->addWidget(z.spannungMax, n, c++);
        grid->addWidget(new QLabel("V wird umgerechnet in", box), n, c++);
        grid->addWidget(z.skalaMin, n, c++);
        grid->addWidget(new QLabel("bis", box), n, c++);
        grid->addWidget(z.skalaMax, n, c++);
        grid->addWidget(z.einheit, n, c++);
    }
    // The four number columns and the unit column share spare width equally, while the label
    // columns keep their natural size.
    for (int col : {1, 3, 5, 7})
        grid->setColumnStretch(col, 2);
    grid->setColumnStretch(8, 2);

    auto *ringZeile = new QHBoxLayout;
    QComboBox *ring = bereichsring(box, ausgaenge ? "AUSGANGSBEREICH" : "EINGANGSBEREICH");
    ui::setHelpText(ring, QString::fromUtf8(ausgaenge ? kHilfeAusgangsbereich : kHilfeEingangsbereich));
    auto *ringLabel =
        new QLabel(QString::fromUtf8(ausgaenge ? "Spannungsbereich der Ausgänge:" : "Spannungsbereich der Eingänge:"),
                   box);
    ringLabel->setBuddy(ring);
    ringZeile->addWidget(ringLabel);
    ringZeile->addWidget(ring);
    ringZeile->addStretch(1);
    // The ring row sits in row 5, below the four channel rows, and spans all 9 columns.
    grid->addLayout(ringZeile, 5, 0, 1, 9);
    (ausgaenge ? ausgangsbereich_ : eingangsbereich_) = ring;
    return box;
}

// Does nothing when no window exists.
void InitialisiereKonfigPanel() {
    if (sgFenster)
        sgFenster->einheitenBegrenzen();
}

void KonfigFenster::einheitenBegrenzen() {
    // A unit is stored in a 9-byte field: 8 Windows-1252 characters.
    for (auto *zeilen : {&aus_, &ein_})
        for (Zeile &z : *zeilen)
            z.einheit->setMaxLength(static_cast<int>(kEinheitGroesse) - 1);
}

// Each number field first commits its pending edit through uebernehmen, so text typed but not yet
// confirmed is counted before value() is read. Units are stored through EinheitSetzen. The result
// is always 0.
int KonfigFenster::lesen() {
    for (auto *zeilen : {&aus_, &ein_})
        for (Zeile &z : *zeilen) {
            for (ui::Zahlenfeld *f : {z.spannungMin, z.spannungMax, z.skalaMin, z.skalaMax})
                f->uebernehmen();
        }
    for (int i = 0; i < kKanaele; ++i) {
        gKonfig.outmin[i] = aus_[i].spannungMin->value();
        gKonfig.outmax[i] = aus_[i].spannungMax->value();
        gKonfig.outskalamin[i] = aus_[i].skalaMin->value();
        gKonfig.outskalamax[i] = aus_[i].skalaMax->value();
        EinheitSetzen(gKonfig.outeinheit[i], einheitLesen(aus_[i].einheit));
        gKonfig.inmin[i] = ein_[i].spannungMin->value();
        gKonfig.inmax[i] = ein_[i].spannungMax->value();
        gKonfig.inskalamin[i] = ein_[i].skalaMin->value();
        gKonfig.inskalamax[i] = ein_[i].skalaMax->value();
        EinheitSetzen(gKonfig.ineinheit[i], einheitLesen(ein_[i].einheit));
    }
    // Reading the item data rather than the index means an extra item added by ringSetzen is read
    // back unchanged.
    gKonfig.voutmax = ausgangsbereich_->currentData().toDouble();
    gKonfig.vinmax = eingangsbereich_->currentData().toDouble();
    return 0;
}

// The mirror of lesen. The rings are set last, and ringSetzen adds an item for a voltage that is
// not one of the fixed choices.
int KonfigFenster::schreiben() {
    for (int i = 0; i < kKanaele; ++i) {
        aus_[i].spannungMin->setValue(gKonfig.outmin[i]);
        aus_[i].spannungMax->setValue(gKonfig.outmax[i]);
        aus_[i].skalaMin->setValue(gKonfig.outskalamin[i]);
        aus_[i].skalaMax->setValue(gKonfig.outskalamax[i]);
        einheitZeigen(aus_[i].einheit, gKonfig.outeinheit[i]);
        ein_[i].spannungMin->setValue(gKonfig.inmin[i]);
        ein_[i].spannungMax->setValue(gKonfig.inmax[i]);
        ein_[i].skalaMin->setValue(gKonfig.inskalamin[i]);
        ein_[i].skalaMax->setValue(gKonfig.inskalamax[i]);
        einheitZeigen(ein_[i].einheit, gKonfig.ineinheit[i]);
    }
    ringSetzen(ausgangsbereich_, gKonfig.voutmax);
    ringSetzen(eingangsbereich_, gKonfig.vinmax);
    return 0;
}

// lesen runs first, so gKonfig holds the values shown before the callbacks rescale the other
// windows from it.
void KonfigFenster::nachFensterwechsel() {
    lesen();
    SkalierungWeitergeben();
}

void KonfigFenster::standardwerte() {
    int antwort = ui::dialogs().question(
        "Werte zurücksetzen", "Wollen Sie alle Werte löschen und\nauf Standardwerte zurücksetzen?", {"Ja", "Nein"},
        1, 2);
    // Only answer 1, the first button, resets; any other answer leaves gKonfig and the controls
    // unchanged.
    if (antwort != 1)
        return;
    // Defaults go into gKonfig and are then shown; the other windows adopt them only when
    // nachFensterwechsel runs.
    KonfigStandardwerteSetzen(gKonfig);
    schreiben();
}

// Ignored while gHilfeAktiv is set. A nonzero result from loading or saving is reported through
// the error popup; 0 is silent.
void KonfigFenster::dateiBefehl(bool laden) {
    if (gHilfeAktiv)
        return;
    int r = laden ? KonfigDateiLaden() : KonfigDateiSpeichern();
    if (r != 0)
        QEL_Fehlerpopup(r);
}

// Fills gKonfig from the section, then calls KonfigpanelSchreiben; always returns 0.
int ReadIniKonfigpanel(shell::IniFile &ini) {
    KonfigAusIni(ini, gKonfig);
    KonfigpanelSchreiben();
    return 0;
}

// KonfigpanelLesen runs before the section is written, so the file gets what the window shows;
// always returns 0.
int WriteIniKonfigpanel(shell::IniFile &ini) {
    KonfigpanelLesen();
    KonfigNachIni(ini, gKonfig);
    return 0;
}

} // namespace config
