// The commands behind the characteristic window's menus, buttons and
// fields, its life cycle and settings, and the functions the rest of the
// program calls.

#include "characteristic/kennl_window.h"
#include "characteristic/kennl_window_intern.h"

#include "base/dialogs.h"
#include "base/ini_file.h"
#include "base/services.h"
#include "base/text1252.h"
#include "characteristic/kennlinie_datei.h"
#include "characteristic/kennlinie_transfer.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "device/errors.h"
#include "ui/grafik_bild.h"
#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kennlinie {

using namespace intern;

namespace {

constexpr const char *kSektion = "kennlinie";

const char *kPinbelegung =
    "Pinbelegung für den Kennlinienreglerbetrieb\n\nPin 1:    UB +15V DC\nPin 2:    UB GND\nPin 3:    "
    "Kennlinienausgang\nPin 4:    GND\nPin 5:    einstellbarer Analogausgang 2\nPin 6:    GND\nPin 7:    "
    "frei\nPin 8:    GND\nPin 9:    Ausgang 4: 10 V bzw. Auswahlspannung-Ausgang\nPin 10:  frei\nPin 11:  "
    "GND\nPin 12:  Kennlinieneingang\nPin 13:  GND\nPin 14:  Kennlinienauswahlspannung-Eingang\nPin 15:  "
    "GND\nPin 16:  Start/Stopp-Signal";

} // namespace

// --- life cycle -------------------------------------------------------------

int KennlWindow::init() {
    // Without a toolbar the window counts as not built. init then leaves the model alone and
    // returns kFehlerToolbar, which KennlinienpanelInit passes on to its caller.
    if (!toolbar_)
        return kFehlerToolbar;
    // A fresh characteristic replaces the model. The display mode and graph mode are applied again
    // so that the menu checks match the state.
    k_ = KennlinieErzeugen();
    // The slot number field accepts 1 to kSlots.
    kurveNr_->setRange(1, kSlots);
    setDarstellung(darstellung_);
    setModus(Modus::Markieren);
    // The view and the Y limits get their defaults before scrollbarSetzen and skaliereYAchse run,
    // because the Y zoom fields shown there are computed from ymin_ and ymax_.
    x_ = kGanzerBereich;
    ymin_ = 0;
    ymax_ = 4095;
    scrollbarSetzen();
    skaliereYAchse();
    kommentarAnzeigen();
    aktionenAktualisieren();
    neuZeichnen();
    return 0;
}

// Clears the model and every graph and item in both plots. QCustomPlot deletes the items and
// graphs it clears, so the pointers held to them are set to null.
void KennlWindow::clear() {
    k_ = Kennlinie{};
    graph_->clearGraphs();
    graph_->clearItems();
    klein_->clearGraphs();
    klein_->clearItems();
    markGross_ = markKlein_ = rahmenKlein_ = nullptr;
    kandidatLinie_ = kandidatMarker_ = nullptr;
    kleinX_.clear();
    kleinY_.clear();
}

// Rebuilds everything on screen that depends on gKonfig: the axis labels, the Y zoom fields, the
// output-2 field, and then the graph.
void KennlWindow::skaliereYAchse() {
    achsenBeschriften();
    yZoomFelderZeigen();
    ausgang2FeldEinrichten();
    neuZeichnen();
}

void KennlWindow::ausgang2FeldEinrichten() {
    // Index 1 of the gKonfig output arrays is the second analog output, which this field sets.
    begrenzungLabel_->setText(u("Analogausgang2 [%1]").arg(einheit(gKonfig.outeinheit[1])));
    const double a = gKonfig.outskalamin[1];
    const double b = gKonfig.outskalamax[1];
    // The scale ends may be stored in either order, so the range is sorted first. For example, min
    // 10 and max 0 give the range 0 to 10.
    begrenzung_->setRange(std::min(a, b), std::max(a, b));
}

void KennlWindow::yZoomFelderZeigen() {
    // ymin_ and ymax_ hold raw codes (0 to 4095 by default). The fields show them converted by the
    // scale of output 0.
    yZoomMin_->setValue(config::AusgangRohZuSkala(0, ymin_));
    yZoomMax_->setValue(config::AusgangRohZuSkala(0, ymax_));
}

int KennlWindow::abbruchWeilNichtGespeichert() {
    // Asks about unsaved work and returns nonzero if the caller should abort.
    const int abbruch = AbbruchWeilKennlinieNichtGespeichert(k_, felder());
    // "Ja" may have saved under a new name.
    titelAktualisieren();
    return abbruch;
}

int KennlWindow::readIni(shell::IniFile &ini) {
    int wert = 0;
    // GetInt above 0 means the key was found. DarstellungAusIni decides what applies when it was
    // not, and setDarstellung clamps the result again.
    const bool gefunden = ini.GetInt(kSektion, "darstellung", wert) > 0;
    setDarstellung(DarstellungAusIni(gefunden, wert));
    int pruefen = 0;
    // Verify after write is switched on only if the key exists and is nonzero.
    pruefen_->setChecked(ini.GetInt(kSektion, "pruefen", pruefen) > 0 && pruefen != 0);
    return 0;
}

int KennlWindow::writeIni(shell::IniFile &ini) {
    // Uses the same section and keys that readIni reads.
    ini.PutInt(kSektion, "darstellung", darstellung_);
    ini.PutInt(kSektion, "pruefen", pruefen_->isChecked() ? 1 : 0);
    return 0;
}

Felder KennlWindow::felder() const {
    // uebernehmen takes over text that was typed but not yet committed. Without it, the values
    // would miss the last edit.
    begrenzung_->uebernehmen();
    zeitkonstante_->uebernehmen();
    kurveNr_->uebernehmen();
    Felder f;
    f.ausgang2 = begrenzung_->value();
    f.zeitkonstante = zeitkonstante_->value();
    f.kurveNr = static_cast<int>(kurveNr_->value());
    return f;
}

void KennlWindow::setFelder(const Felder &f) {
    begrenzung_->setValue(f.ausgang2);
    zeitkonstante_->setValue(f.zeitkonstante);
    kurveNr_->setValue(f.kurveNr);
}

// --- state shown around the graph -------------------------------------------

// After every edit, undo and file operation: what can be undone, and the
// title's marker of unsaved work.
void KennlWindow::aktionenAktualisieren() {
    // Undo and redo are enabled only while the model has steps in that direction.
    rueckgaengig_->setEnabled(KannRueckgaengig(k_));
    wiederherstellen_->setEnabled(KannWiederherstellen(k_));
    titelAktualisieren();
}

void KennlWindow::titelAktualisieren() {
    // The model's title is in cp1252 and is converted for Qt. k_.modified decides whether the
    // marker for unsaved work appears.
    titelZeigen(QString::fromStdString(config::cp1252ZuUtf8(FensterTitel(k_))), k_.modified);
}

void KennlWindow::kommentarAnzeigen() {
    // The first 30 characters, up to the end of the first line.
    std::string vorschau = k_.comment.substr(0, 30);
    // Either CR or LF ends the first line. For example, "Pumpe A\r\nTeil 2" shows as "Pumpe A". A
    // comment shorter than 30 characters is kept whole.
    if (auto nl = vorschau.find_first_of("\r\n"); nl != std::string::npos)
        vorschau.resize(nl);
    kommentarVorschau_->setText(QString::fromStdString(config::cp1252ZuUtf8(vorschau)));
}

// --- commands ---------------------------------------------------------------

void KennlWindow::setDarstellung(int d) {
    // Out-of-range values are clamped to the valid modes, so 7 becomes kLinienUndStufen. Action i
    // stands for mode i+1, so mode 2 checks ansicht_[1].
    darstellung_ = std::clamp(d, static_cast<int>(kLinien), static_cast<int>(kLinienUndStufen));
    for (int i = 0; i < 3; ++i)
        ansicht_[i]->setChecked(i == darstellung_ - 1);
    neuZeichnen();
}

void KennlWindow::allesMarkieren() {
    AllesMarkieren(k_.markierung);
    neuZeichnen();
}

void KennlWindow::rueckgaengig() {
    Rueckgaengig(k_);
    aktionenAktualisieren();
    neuZeichnen();
}

void KennlWindow::wiederherstellen() {
    Wiederherstellen(k_);
    aktionenAktualisieren();
    neuZeichnen();
}

void KennlWindow::yZoom() {
    yZoomMin_->uebernehmen();
    yZoomMax_->uebernehmen();
    // YZoomAusFeldern writes ymin_ and ymax_ only when it accepts the fields. If it refuses, the
    // fields go back to the current limits.
    if (YZoomAusFeldern(yZoomMin_->value(), yZoomMax_->value(), ymin_, ymax_))
        neuZeichnen();
    else
        yZoomFelderZeigen();
}

void KennlWindow::nachDateiOperation(int fehler, bool zoomen) {
    // The popup does not stop the rest of the steps, so the view still follows whatever the
    // operation left in the model.
    if (fehler != 0)
        QEL_Fehlerpopup(fehler);
    // The point picked for the arrow keys no longer applies to the new content.
    gewaehlt_ = -1;
    kommentarAnzeigen();
    aktionenAktualisieren();
    if (zoomen) {
        x_ = kGanzerBereich;
        scrollbarSetzen();
    }
    neuZeichnen();
}

void KennlWindow::neu() {
    // The fields go in and come back out, so a new characteristic can reset them.
    Felder f = felder();
    const int fehler = KennlinieDateiNeu(k_, f);
    setFelder(f);
    nachDateiOperation(fehler, true);
}

void KennlWindow::laden() {
    Felder f = felder();
    const int fehler = KennlinieLaden(k_, f);
    // A configuration taken over from the file changes the scales.
    achsenBeschriften();
    yZoomFelderZeigen();
    ausgang2FeldEinrichten();
    // The fields receive the file's values only after the output-2 range has followed the new
    // configuration.
    setFelder(f);
    nachDateiOperation(fehler, true);
}

void KennlWindow::speichern(bool unter) {
    // With unter set, the file name is asked for even if one is already known. The title is
    // updated whether or not the save failed.
    if (const int fehler = KennlinieSpeichern(k_, felder(), unter); fehler != 0)
        QEL_Fehlerpopup(fehler);
    titelAktualisieren();
}

void KennlWindow::importieren() {
    // Unlike laden, import leaves the view, comment and fields as they were.
    const int fehler = KennlinieImportieren(k_);
    if (fehler != 0)
        QEL_Fehlerpopup(fehler);
    gewaehlt_ = -1;
    aktionenAktualisieren();
    neuZeichnen();
}

void KennlWindow::exportieren() {
    if (const int fehler = KennlinieExportieren(k_); fehler != 0)
        QEL_Fehlerpopup(fehler);
}

void KennlWindow::senden() {
    // Sends the model together with the current field values. Verification depends on the
    // "pruefen" menu check.
    if (const int fehler = KennlinieSenden(k_, felder(), OffenerComPort(), GeraeteAdresse(), pruefen_->isChecked());
        fehler != 0)
        QEL_Fehlerpopup(fehler);
}

void KennlWindow::lesen() {
    Felder f = felder();
    const int fehler = KennlinieLesen(k_, f, OffenerComPort(), GeraeteAdresse());
    // A read the user cancelled (or one refused while another runs) leaves
    // the view as it was.
    if (fehler == ui::kUebertragungLaeuft || shell::letzterComFehler() == kFehlerLesenAbgebrochen)
        return;
    // Unless the read was cancelled or refused, the fields take over what was read, even when an
    // error follows.
    setFelder(f);
    if (fehler != 0)
        QEL_Fehlerpopup(fehler);
    gewaehlt_ = -1;
    aktionenAktualisieren();
    // After a read the view shows the whole range again, set in the same order as in
    // nachDateiOperation.
    x_ = kGanzerBereich;
    scrollbarSetzen();
    neuZeichnen();
}

void KennlWindow::ausgang4Setzen() {
    // Sends the curve number currently in the field, taking over any uncommitted text first.
    Ausgang4Setzen(OffenerComPort(), GeraeteAdresse(), felder().kurveNr);
}

void KennlWindow::kommentarBearbeiten() {
    // The dialog works in UTF-8 while the model stores cp1252. The model changes only if the
    // dialog returns true.
    std::string text = config::cp1252ZuUtf8(k_.comment);
    if (ui::dialogs().editText("Kommentar - Kennlinie", text, kKommentarMax))
        KommentarSetzen(k_, config::utf8ZuCp1252(text));
    kommentarAnzeigen();
    titelAktualisieren();
}

void KennlWindow::bildSpeichern() {
    // Only the large graph is saved or printed, never the overview.
    ausgabe_.bildSpeichern(*graph_);
}

QPrinter &KennlWindow::drucker() {
    return ausgabe_.drucker();
}

void KennlWindow::drucken() {
    ausgabe_.drucken(*graph_, this);
}

void KennlWindow::pinbelegung() {
    ui::dialogs().message("VRX-2 Pinbelegung", kPinbelegung);
}

} // namespace kennlinie

int KennlinienpanelInit() {
    auto *w = kennlinie::KennlWindow::instanz();
    // Each of these entry points does nothing and returns 0 while no characteristic window exists.
    return w ? w->init() : 0;
}

int KennlinienpanelClear() {
    if (auto *w = kennlinie::KennlWindow::instanz())
        w->clear();
    return 0;
}

void Kennlinienpanel_SkaliereYAchse() {
    if (auto *w = kennlinie::KennlWindow::instanz())
        w->skaliereYAchse();
}

int AbbruchWeilKennlinieNichtGespeichert() {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->abbruchWeilNichtGespeichert() : 0;
}

int ReadIniKennlinienpanel(shell::IniFile &ini) {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->readIni(ini) : 0;
}

int WriteIniKennlinienpanel(shell::IniFile &ini) {
    auto *w = kennlinie::KennlWindow::instanz();
    return w ? w->writeIni(ini) : 0;
}

