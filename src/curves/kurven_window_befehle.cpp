// The commands behind the curve window's menus, buttons and fields, its life
// cycle and settings, and the functions the rest of the program calls.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_datei.h"
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"
#include "curves/kurven_text.h"
#include "curves/kurven_transfer.h"
#include "curves/kurven_vorschau.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"
#include "curves/kurven_zug.h"

#include "base/dialogs.h"
#include "base/ini_file.h"
#include "base/services.h"
#include "base/text1252.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "device/errors.h"
#include "ui/grafik_bild.h"
#include "ui/help.h"
#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace curves {

namespace {

// Section name under which readIni and writeIni keep this window's settings in the INI file.
constexpr const char *kSektion = "kurven";

// Text that pinbelegung shows in a message dialog, one line per pin of the connector in
// curve-generator mode.
const char *kPinbelegung =
    "Pinbelegung für den Kurvengeneratorbetrieb\n\n"
    "Pin 1:    UB +15V DC\nPin 2:    UB GND\nPin 3:    Ausgang Kurve 1\nPin 4:    GND\n"
    "Pin 5:    Ausgang Kurve 2\nPin 6:    GND\nPin 7:    Ausgang Kurve 3\nPin 8:    GND\n"
    "Pin 9:    Ausgang Kurve 4\nPin 10:  frei\nPin 11:  GND\nPin 12:  frei\nPin 13:  GND\n"
    "Pin 14:  Verlangsamen/Unterbrechen\nPin 15:  GND\nPin 16:  Start/Stopp-Signal";

// Index of the curve being edited in the global curve set; it also picks the output whose unit
// inEinheit, einheitText and stellen use.
int aktuellerAusgang() {
    return gKurvensatz.aktuell;
}

} // namespace

namespace intern {

// Converts a raw code into the current output's unit through the configuration. nachfuehren takes
// inEinheit(0) as the offset of the preview's scale.
double inEinheit(double code) {
    return config::AusgangRohZuSkala(aktuellerAusgang(), code);
}

// The configuration holds the unit text in CP1252, so it goes through UTF-8 before it becomes a
// QString.
QString einheitText() {
    return QString::fromStdString(
        config::cp1252ZuUtf8(config::EinheitText(gKonfig.outeinheit[aktuellerAusgang()])));
}

// Decimals that still tell neighbouring codes apart in the output's unit.
int stellen() {
    // Width of one code step in the unit: the span from code 0 to kYMax, divided by kYMax. If that
    // span were 10 and kYMax 1000, the step is 0.01, -log10 gives 2, and the fields show 2
    // decimals.
    const double schritt = std::fabs(inEinheit(kYMax) - inEinheit(0)) / kYMax;
    // fabs makes the step non-negative, so this catches a zero step, NaN and infinity and falls
    // back to 3 decimals.
    if (!(schritt > 0.0) || !std::isfinite(schritt))
        return 3;
    // A step of 1 or more gives a ceiling of 0 or less and so 0 decimals; very fine steps stop at
    // 6.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(schritt))), 0, 6);
}

} // namespace intern

using namespace intern;

// ---- Life cycle ------------------------------------------------------------

int KurvenWindow::init() {
    // A nonzero result from initialising the curve set is passed on, and the window's fields and
    // picture stay as they were.
    if (int fehler = KurvensatzInit(gKurvensatz); fehler != 0)
        return fehler;
    // Applies the stored mode and display again so the menu checks match, then fills the fields,
    // title, undo buttons and picture from the fresh curve set.
    setModus(modus_);
    setDarstellung(darstellung_);
    felderLaden();
    titelSetzen();
    undoStatus();
    neuZeichnen();
    return 0;
}

// The pointers to the highlighted and marked items are nulled together with clearItems, because
// clearItems deletes the plot's items and the pointers would dangle otherwise.
void KurvenWindow::clear() {
    vorschau_.clear();
    vorschauAnzahl_ = 0;
    grafik_->clearItems();
    hervorgehoben_ = nullptr;
    markierung_ = nullptr;
    gKurvensatz.zwischenspeicher.clear();
    // clear alone keeps the clipboard's capacity; shrink_to_fit asks for that memory to be
    // released.
    gKurvensatz.zwischenspeicher.shrink_to_fit();
}

int KurvenWindow::readIni(shell::IniFile &ini) {
    // Keys run from "hintergrund1" to "hintergrund4". A flag is applied only when GetInt returns a
    // positive value, so a missing key leaves the current setting.
    for (int i = 0; i < 4; ++i) {
        int an = 0;
        if (ini.GetInt(kSektion, "hintergrund" + std::to_string(i + 1), an) > 0)
            setHintergrund(i, an != 0);
    }
    // This default matters only as GetInt's in/out value. setDarstellung is called only when the
    // key was read, and it maps any unknown number to lines and steps.
    int d = kLinienUndStufen;
    if (ini.GetInt(kSektion, "darstellung", d) > 0)
        setDarstellung(d);
    int pruefen = 0;
    // Unlike the other settings, the verify box is unchecked whenever the key is not read; it is
    // checked only for a read, nonzero value.
    pruefen_->setChecked(ini.GetInt(kSektion, "pruefen", pruefen) > 0 && pruefen != 0);
    return 0;
}

// Writes the same keys readIni reads, flags as 1 or 0; returns 0 in every case.
int KurvenWindow::writeIni(shell::IniFile &ini) {
    for (int i = 0; i < 4; ++i)
        ini.PutInt(kSektion, "hintergrund" + std::to_string(i + 1),
                   hintergrund_[static_cast<size_t>(i)] ? 1 : 0);
    ini.PutInt(kSektion, "darstellung", darstellung_);
    ini.PutInt(kSektion, "pruefen", pruefen_->isChecked() ? 1 : 0);
    return 0;
}

// The title is set again after the question, so it shows the curve set's path and modified flag as
// they stand after the call.
int KurvenWindow::abbruchWeilNichtGespeichert() {
    const int r = AbbruchWeilKurvenNichtGespeichert(gKurvensatz);
    titelSetzen();
    return r;
}

// ---- Selections ------------------------------------------------------------

void KurvenWindow::setDarstellung(int d) {
    // Any value other than the two single styles becomes kLinienUndStufen, so a bad INI value
    // still checks a valid menu entry.
    if (d != kLinien && d != kStufen)
        d = kLinienUndStufen;
    darstellung_ = d;
    // Action index 0 is lines and steps, 1 lines only, 2 steps only.
    darstellungAktion_[d == kLinienUndStufen ? 0 : d == kLinien ? 1 : 2]->setChecked(true);
    neuZeichnen();
}

void KurvenWindow::setHintergrund(int kurve, bool an) {
    // kurve indexes both arrays without a range check, so callers must pass 0 to 3.
    hintergrund_[static_cast<size_t>(kurve)] = an;
    hintergrundAktion_[static_cast<size_t>(kurve)]->setChecked(an);
    neuZeichnen();
}

void KurvenWindow::kurveWaehlen(int index) {
    // Commits a raster typed in the field before switching, so KurveWaehlen receives the value the
    // field shows.
    yRaster_->uebernehmen();
    KurveWaehlen(gKurvensatz, index, yRaster_->value());
    // A picked point belongs to the curve being left, so it is dropped.
    gewaehlterPunkt_ = -1;
    kurveAktion_[static_cast<size_t>(index)]->setChecked(true);
    felderLaden();
    undoStatus();
    neuZeichnen();
}

int KurvenWindow::zeitbasis() const {
    // Each combo box item carries its time-base code as item data.
    return zeitbasisAuswahl_->currentData().toInt();
}

void KurvenWindow::setZeitbasis(int code) {
    // findData gives -1 for an unknown code, and the selection then stays as it was.
    const int i = zeitbasisAuswahl_->findData(code);
    if (i >= 0)
        zeitbasisAuswahl_->setCurrentIndex(i);
}

// ---- Menu commands -------------------------------------------------------------

void KurvenWindow::bearbeiten(QAction *a) {
    // The action's object name picks the command. Only the clipboard and delete commands give an
    // error code. The zoom commands return at once and skip the error display, undo status and
    // redraw below.
    Kurvensatz &ks = gKurvensatz;
    const QString n = a->objectName();
    int fehler = 0;
    if (n == "AUSSCHNEIDEN")
        fehler = Ausschneiden(ks);
    else if (n == "KOPIEREN")
        fehler = Kopieren(ks);
    else if (n == "EINFUEGEN")
        fehler = Einfuegen(ks);
    else if (n == "LOESCHEN")
        fehler = MarkiertLoeschen(ks);
    else if (n == "ALLESMARKIEREN")
        AllesMarkieren(ks);
    else if (n == "RUECKGAENGIG")
        Rueckgaengig(ks);
    else if (n == "WIEDERHERSTELLEN")
        Wiederherstellen(ks);
    else if (n == "ZOOMPLUS")
        return zoomPlus();
    else if (n == "ZOOMMINUS")
        return zoomMinus();
    else if (n == "ZOOMMARKIERUNG")
        return zoomMarkierung();
    else if (n == "ZOOMGESAMT")
        return zoomGesamt();
    // fehlerZeigen reacts only to negative codes, so the commands that leave fehler at 0 show
    // nothing.
    fehlerZeigen(fehler);
    undoStatus();
    neuZeichnen();
}

void KurvenWindow::neu() {
    // Stops if the user cancels the question about unsaved changes.
    if (abbruchWeilNichtGespeichert() != 0)
        return;
    Neu(gKurvensatz);
    gewaehlterPunkt_ = -1;
    // A new set starts with the view from 0 to 200.
    gKurvensatz.sichtStart = 0.0;
    gKurvensatz.sichtEnde = 200.0;
    felderLaden();
    titelSetzen();
    neuZeichnen();
}

// Shared tail of the file and device commands: shows an error, refreshes the fields, title and
// undo buttons, then zooms to the whole curve or only redraws.
void KurvenWindow::nachDateioperation(int fehler, bool zoomen, bool neueKurven) {
    fehlerZeigen(fehler);
    // Curves taken in keep no picked point; a save keeps it.
    if (zoomen || neueKurven)
        gewaehlterPunkt_ = -1;
    felderLaden();
    titelSetzen();
    undoStatus();
    if (zoomen)
        zoomGesamt();
    else
        neuZeichnen();
}

void KurvenWindow::laden() {
    bool geladen = false;
    const int fehler = KurvenLaden(gKurvensatz, &geladen);
    // A cancelled question or file dialog leaves everything as it was; a
    // file taken in (the open one again included) is shown whole.
    nachDateioperation(fehler, geladen);
}

void KurvenWindow::anhaengen() {
    bool geladen = false;
    const int fehler = KurvenAnhaengen(gKurvensatz, &geladen);
    nachDateioperation(fehler, geladen);
}

void KurvenWindow::speichern(bool unter) {
    // A save neither zooms nor brings in curves, so the picked point and the view stay.
    nachDateioperation(KurvenSpeichern(gKurvensatz, unter), false);
}

void KurvenWindow::importieren() {
    // An import brings in curves without zooming: the picked point is cleared, the view stays.
    nachDateioperation(KurvenImportieren(gKurvensatz), false, true);
}

void KurvenWindow::exportieren() {
    // An export changes nothing on screen, so only an error is shown.
    fehlerZeigen(KurvenExportieren(gKurvensatz));
}

void KurvenWindow::senden() {
    // Uses the open COM port and device address and passes on the state of the verify box.
    KurvenSenden(gKurvensatz, OffenerComPort(), GeraeteAdresse(), pruefen_->isChecked());
}

void KurvenWindow::lesen() {
    const int fehler = KurvenLesen(gKurvensatz, OffenerComPort(), GeraeteAdresse());
    // Failures after the mode check go to the error display, not to the
    // result; only a read that went through shows the whole curve.
    nachDateioperation(fehler, fehler == 0 && shell::letzterComFehler() == 0);
}

void KurvenWindow::kommentarBearbeiten() {
    Kurvensatz &ks = gKurvensatz;
    std::string text = config::cp1252ZuUtf8(ks.kurve().kommentar);
    const std::string titel = "Kommentar - Kurve " + std::to_string(ks.aktuell + 1);
    // The comment is edited as UTF-8 and stored back as CP1252. A cancelled dialog changes
    // nothing, and the text is limited to one less than kKommentarPuffer.
    if (!ui::dialogs().editText(titel, text, kKommentarPuffer - 1))
        return;
    KommentarSetzen(ks, config::utf8ZuCp1252(text));
    felderLaden();
    // nachfuehren updates the title and, if one is open, the preview.
    nachfuehren();
}

void KurvenWindow::zyklenUndRuhezustand() {
    // The field is set to the value the call returns, so it shows what was stored rather than what
    // was typed.
    const double einheit = ZyklenUndRuhezustandSetzen(gKurvensatz, static_cast<int>(zyklen_->value()), ruhezustand_->value());
    ruhezustand_->setValue(einheit);
    anzeigenAktualisieren();
}

void KurvenWindow::yZoom() {
    // If the model accepts the range, a redraw is enough; otherwise both fields go back to the
    // curve's stored range in the unit.
    if (YAnsichtSetzen(gKurvensatz, yZoomMin_->value(), yZoomMax_->value())) {
        neuZeichnen();
        return;
    }
    yZoomMin_->setValue(inEinheit(gKurvensatz.kurve().yAnsichtMin));
    yZoomMax_->setValue(inEinheit(gKurvensatz.kurve().yAnsichtMax));
}

void KurvenWindow::skaliereYAchse() {
    // Coordinates shown in the old unit would now mislead.
    for (QLineEdit *e : koordinaten_)
        e->clear();
    // The axis is set up for the new unit before felderLaden takes decimals and values from it.
    yAchseEinrichten();
    felderLaden();
    neuZeichnen();
}

void KurvenWindow::pinbelegung() {
    ui::dialogs().message("VRX-2 Pinbelegung", kPinbelegung);
}

void KurvenWindow::fehlerZeigen(int fehler) {
    // Zero and positive results are not errors here.
    if (fehler < 0)
        QEL_Fehlerpopup(fehler);
}

// ---- Fields and title ------------------------------------------------------

void KurvenWindow::felderLaden() {
    // A raster typed but not yet committed (a menu command leaves the focus
    // in the field) goes into its curve before the field is refreshed.
    yRaster_->uebernehmen();
    const Kurve &k = gKurvensatz.kurve();
    // One decimal count for all four fields, derived from the current output's unit.
    const int d = stellen();
    zyklen_->setValue(k.zyklen);
    ruhezustandText_->setText(u("Ruhezustand [%1]").arg(einheitText()));
    for (ui::Zahlenfeld *f : {ruhezustand_, yZoomMax_, yZoomMin_, yRaster_})
        f->setDecimals(d);
    ruhezustand_->setValue(inEinheit(k.ruhezustand));
    // The raster is shown as stored, without conversion into the unit, unlike the three values
    // around it.
    yRaster_->setValue(k.yRaster);
    yZoomMin_->setValue(inEinheit(k.yAnsichtMin));
    yZoomMax_->setValue(inEinheit(k.yAnsichtMax));
    const QString kommentar = QString::fromStdString(config::cp1252ZuUtf8(k.kommentar));
    // The line shows at most the first 30 characters, and of those only the part before the first
    // line break.
    kommentarZeile_->setText(kommentar.left(30).section('\n', 0, 0));
}

QString KurvenWindow::titel() const {
    const std::string &pfad = gKurvensatz.dateipfad;
    // Without a path the title is the bare window name; with one, only the file name is added, not
    // its folder.
    if (pfad.empty())
        return u("Kurvengenerator");
    return u("Kurvengenerator - %1").arg(QFileInfo(QString::fromStdString(pfad)).fileName());
}

void KurvenWindow::titelSetzen() {
    titelZeigen(titel(), gKurvensatz.geaendert);
}

void KurvenWindow::undoStatus() {
    rueckgaengig_->setEnabled(RueckgaengigMoeglich(gKurvensatz));
    wiederherstellen_->setEnabled(WiederherstellenMoeglich(gKurvensatz));
}

void KurvenWindow::anzeigenAktualisieren() {
    // Memory use in percent with one decimal; above 100 it turns red.
    const double prozent = speicherbelegung();
    speicher_->setText(QString::number(prozent, 'f', 1));
    QPalette pal = speicher_->palette();
    pal.setColor(QPalette::Text, prozent > 100.0 ? QColor(Qt::red) : QColor(Qt::darkGray));
    speicher_->setPalette(pal);
    const Kurve &k = gKurvensatz.kurve();
    zyklen_->setValue(k.zyklen);
    ruhezustand_->setValue(inEinheit(k.ruhezustand));
    nachfuehren();
}

// ---- Picture, paper, preview -----------------------------------------------------

namespace {

// One number for what the preview of the current curve depends on.
std::vector<std::uint64_t> vorschauStand(double gain, double offset, const QString &einheit) {
    const Kurve &k = gKurvensatz.kurve();
    std::uint64_t h = 1469598103934665603ull; // FNV-1a over the points
    auto mischen = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const Kurvenpunkt &p : k.punkte) {
        mischen(static_cast<std::uint64_t>(p.y));
        mischen(static_cast<std::uint64_t>(p.laenge));
        mischen(static_cast<std::uint64_t>(p.zeitbasis));
    }
    return {static_cast<std::uint64_t>(gKurvensatz.aktuell),
            h,
            k.punkte.size(),
            static_cast<std::uint64_t>(k.zyklen),
            static_cast<std::uint64_t>(k.ruhezustand),
            std::bit_cast<std::uint64_t>(gain),
            std::bit_cast<std::uint64_t>(offset),
            qHash(einheit)};
}

} // namespace

// Each new entry goes before the item just above the verify action. When verify is first or
// absent, trenner stays null and insertAction appends the entry at the end.
void KurvenWindow::bildUndVorschauEinrichten() {
    // "Datei": the picture and printing after the file items, before the
    // verify setting.
    QAction *trenner = nullptr;
    const QList<QAction *> datei = dateiMenu()->actions();
    if (const auto i = datei.indexOf(pruefen_); i > 0)
        trenner = datei[i - 1];
    auto dateiEintrag = [&](const char *text, const char *name, void (KurvenWindow::*befehl)()) {
        auto *e = new QAction(u(text), dateiMenu());
        e->setObjectName(name);
        dateiMenu()->insertAction(trenner, e);
        // Menu commands are ignored while gHilfeAktiv is set.
        connect(e, &QAction::triggered, this, [this, befehl] {
            if (!gHilfeAktiv)
                (this->*befehl)();
        });
        return e;
    };
    QAction *bild = dateiEintrag("Grafik als Bild speichern ...", "BILDSPEICHERN", &KurvenWindow::bildSpeichern);
    QAction *druck = dateiEintrag("Grafik drucken ...", "DRUCKEN", &KurvenWindow::drucken);
    druck->setShortcut(QKeySequence::Print);
    ui::setHelpText(bild, u("Speichert die Kurvengrafik als Bild (PNG oder PDF),\nin der Größe des Fensters "
                            "oder einer gewählten Größe."));
    ui::setHelpText(druck, u("Druckt die Kurvengrafik auf einer Seite."));

    auto *ansicht = findChild<QMenu *>("ANSICHT");
    ansicht->addSeparator();
    QAction *vorschau = ansicht->addAction(u("Ausgabe-Vorschau ..."));
    vorschau->setObjectName("AUSGABEVORSCHAU");
    connect(vorschau, &QAction::triggered, this, [this] {
        if (!gHilfeAktiv)
            ausgabeVorschau();
    });
    ui::setHelpText(vorschau, u("Zeigt, was die VRX-2 für die aktuelle Kurve ausgibt: alle\nDurchläufe "
                                "nacheinander und danach den Ruhezustand.\nDie Vorschau folgt der Kurve, "
                                "solange sie offen ist."));
}

void KurvenWindow::bildSpeichern() {
    ausgabe_.bildSpeichern(*grafik_);
}

QPrinter &KurvenWindow::drucker() {
    return ausgabe_.drucker();
}

void KurvenWindow::drucken() {
    ausgabe_.drucken(*grafik_, this);
}

void KurvenWindow::ausgabeVorschau() {
    // The preview window is created once and then kept.
    if (!ausgabeVorschau_)
        ausgabeVorschau_ = new KurvenVorschau(this);
    // An empty state makes nachfuehren redraw even when nothing changed, and with gleicheKurve
    // false, so the preview's view is reset.
    vorschauStand_.clear(); // shown anew, the view whole again
    nachfuehren();
    ausgabeVorschau_->show();
    ausgabeVorschau_->raise();
    ausgabeVorschau_->activateWindow();
}

void KurvenWindow::nachfuehren() {
    titelSetzen();
    // Nothing happens without a preview. A hidden one is skipped too, except when the state is
    // empty, as right after ausgabeVorschau cleared it and before show.
    if (!ausgabeVorschau_ || (!ausgabeVorschau_->isVisible() && !vorschauStand_.empty()))
        return;
    // The scale of the graph's Y axis: value = offset + gain * code.
    const double offset = inEinheit(0);
    // With an offset of -10 and inEinheit(kYMax) of 10, gain is 20/kYMax per code.
    const double gain = (inEinheit(kYMax) - offset) / kYMax;
    const QString einheit = einheitText();
    std::vector<std::uint64_t> stand = vorschauStand(gain, offset, einheit);
    if (stand == vorschauStand_)
        return;
    // Edits of the same curve keep where the user zoomed the preview.
    const bool gleicheKurve = !vorschauStand_.empty() && vorschauStand_[0] == stand[0];
    vorschauStand_ = std::move(stand);
    ausgabeVorschau_->zeigen(gKurvensatz.kurve(), gKurvensatz.aktuell + 1, gain, offset, einheit, gleicheKurve);
}

} // namespace curves

int KurvenpanelInit() {
    auto *w = curves::KurvenWindow::instanz();
    // Without a window only the curve set is initialised.
    return w ? w->init() : curves::KurvensatzInit(curves::gKurvensatz);
}

int KurvenpanelClear() {
    if (auto *w = curves::KurvenWindow::instanz())
        w->clear();
    // Returns 0 whether or not a window exists.
    return 0;
}

void Kurvenpanel_SkaliereYAchse() {
    if (auto *w = curves::KurvenWindow::instanz())
        w->skaliereYAchse();
}

int AbbruchWeilKurvenNichtGespeichert() {
    auto *w = curves::KurvenWindow::instanz();
    // Without a window the model asks the question directly, and no title is updated.
    return w ? w->abbruchWeilNichtGespeichert()
             : curves::AbbruchWeilKurvenNichtGespeichert(curves::gKurvensatz);
}

int ReadIniKurvenpanel(shell::IniFile &ini) {
    auto *w = curves::KurvenWindow::instanz();
    // Without a window nothing is read, and 0 is returned.
    return w ? w->readIni(ini) : 0;
}

int WriteIniKurvenpanel(shell::IniFile &ini) {
    auto *w = curves::KurvenWindow::instanz();
    return w ? w->writeIni(ini) : 0;
}
