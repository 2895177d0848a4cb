// Looking around and working faster in the curve window: the wheel zooms
// about the mouse, the middle button (or Ctrl and the left) drags the view, a
// press in the overview centres the view there; the arrow keys move the
// picked point, Delete removes the mark, Ctrl + / - / 0 zoom; the graph as a
// picture or on paper; and the output preview, kept in step with the curve.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "curves/kurven_vorschau.h"
#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"

#include "base/services.h"
#include "ui/grafik_bild.h"
#include "ui/grafik_navigation.h"
#include "ui/help.h"

#include <qcustomplot.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPrinter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace curves {

using namespace intern;

namespace {

// The end of the view a new curve shows (0..200 ms).
constexpr double kNeueSichtEnde = 200.0;

// Shows the events of one widget to a function first; what it does not take
// (returns false for) goes on as before.
class Ereignisfilter : public QObject {
  public:
    Ereignisfilter(QObject *ziel, std::function<bool(QEvent *)> f) : QObject(ziel), f_(std::move(f)) {
        ziel->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *ev) override { return f_(ev); }

  private:
    std::function<bool(QEvent *)> f_;
};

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

void KurvenWindow::komfortAufbauen() {
    // The wheel and view drags on the graph; a Ctrl+left press taken here is
    // not a press of the graph mode.
    navigation_ = new ui::GrafikNavigation(grafik_);
    navigation_->aktiv = [] { return !gHilfeAktiv; };
    navigation_->rad = [this](double x, int rasten) { radZoomen(x, rasten); };
    navigation_->ziehenBeginnt = [this] {
        sichtBeiDruck_ = {gKurvensatz.sichtStart, gKurvensatz.sichtEnde};
        grenzeBeiDruck_ = sichtGrenze();
        grafik_->setCursor(Qt::ClosedHandCursor);
    };
    navigation_->ziehen = [this](double delta) {
        const ui::Ausschnitt a =
            ui::Verschoben({sichtBeiDruck_.start, sichtBeiDruck_.ende}, delta, grenzeBeiDruck_);
        sichtSetzen({a.von, a.bis});
    };
    uebersichtNavigation_ = new ui::GrafikNavigation(uebersicht_);
    uebersichtNavigation_->aktiv = [] { return !gHilfeAktiv; };
    uebersichtNavigation_->klick = [this](double x) { uebersichtKlick(x); };
    uebersicht_->setCursor(Qt::PointingHandCursor);

    // A click gives the graph the keyboard; the fields keep their own keys.
    // This filter sees the graph's events before the view drag's: it puts
    // the cursor back when a button is let go.
    grafik_->setFocusPolicy(Qt::StrongFocus);
    new Ereignisfilter(grafik_, [this](QEvent *ev) {
        if (ev->type() == QEvent::MouseButtonRelease)
            grafik_->setCursor(Qt::CrossCursor);
        if (ev->type() != QEvent::KeyPress || gHilfeAktiv)
            return false;
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return grafikTaste(k->key());
    });

    // Zoom keys beside the ones the menus already have.
    auto a = [this](const char *name) { return findChild<QAction *>(name); };
    a("ZOOMPLUS")->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    a("ZOOMMINUS")->setShortcuts(QKeySequence::ZoomOut);
    a("ZOOMGESAMT")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Redo answers Ctrl+Y and Ctrl+Shift+Z, whatever the desktop's scheme lists first.
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &k : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redo.contains(k))
            redo.append(k);
    wiederherstellen_->setShortcuts(redo);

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

// ---- Looking around ------------------------------------------------------------

double KurvenWindow::sichtGrenze() const {
    return std::max({Kurvendauer(gKurvensatz.kurve()) - 1.0, gKurvensatz.sichtEnde, kNeueSichtEnde});
}

void KurvenWindow::radZoomen(double x, int rasten) {
    if (rasten == 0)
        return;
    const ui::Ausschnitt a = ui::UmPunktZoomen({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, x,
                                               std::pow(ui::kRadFaktor, -rasten), sichtGrenze());
    sichtSetzen({a.von, a.bis});
}

void KurvenWindow::uebersichtKlick(double x) {
    const ui::Ausschnitt a = ui::Zentriert({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, x, sichtGrenze());
    if (a.von != gKurvensatz.sichtStart || a.bis != gKurvensatz.sichtEnde)
        sichtSetzen({a.von, a.bis});
}

// ---- Keys on the graph -------------------------------------------------------------

bool KurvenWindow::grafikTaste(int taste) {
    if (ziehen_)
        return false; // not in the middle of a drag
    switch (taste) {
    case Qt::Key_Delete:
        bearbeiten(findChild<QAction *>("LOESCHEN"));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (modus_ != Grafikmodus::PunktVerschieben || gewaehlterPunkt_ < 0)
            return false;
        punktSchritt(taste == Qt::Key_Left ? -1 : taste == Qt::Key_Right ? 1 : 0,
                     taste == Qt::Key_Up ? 1 : taste == Qt::Key_Down ? -1 : 0);
        return true;
    default:
        return false;
    }
}

void KurvenWindow::punktSchritt(int dx, int dy) {
    Kurvensatz &ks = gKurvensatz;
    const Kurve &k = ks.kurve();
    const int i = gewaehlterPunkt_;
    if (i < 0 || i > LetzterIndex(k))
        return;
    // One step of the coarser time unit of the point's two segments.
    const int vorher = std::max(i - 1, 0);
    const double einheit = std::max(ZeitbasisEinheit(k.punkte[static_cast<size_t>(vorher)].zeitbasis),
                                    ZeitbasisEinheit(k.punkte[static_cast<size_t>(i)].zeitbasis));
    const double t = Startzeit(k, i);
    const double y = k.punkte[static_cast<size_t>(i)].y + dy;
    const double x = t + dx * einheit;
    // At a neighbour or at the end of the value range the point stays, and
    // nothing goes into the undo ring.
    const Verschiebeziel z = PunktVerschiebenZiel(ks, i, x, y, 0.0);
    if ((i == 0 || z.zeit == t) && z.y == k.punkte[static_cast<size_t>(i)].y)
        return;
    fehlerZeigen(PunktVerschieben(ks, i, x, y, 0.0));
    undoStatus();
    neuZeichnen();
    koordinatenZeigen(Startzeit(ks.kurve(), i), ks.kurve().punkte[static_cast<size_t>(i)].y);
}

void KurvenWindow::auswahlZeichnen() {
    const Kurve &k = gKurvensatz.kurve();
    if (modus_ != Grafikmodus::PunktVerschieben || gewaehlterPunkt_ > LetzterIndex(k))
        gewaehlterPunkt_ = -1;
    if (gewaehlterPunkt_ < 0)
        return;
    auto *m = new QCPItemTracer(grafik_);
    m->setObjectName("GEWAEHLT");
    m->setLayer(kVorschauEbene);
    m->setStyle(QCPItemTracer::tsSquare);
    m->setSize(11);
    m->setPen(QPen(kGruen, 2));
    m->position->setCoords(Startzeit(k, gewaehlterPunkt_), k.punkte[static_cast<size_t>(gewaehlterPunkt_)].y);
}

// ---- Picture, paper, preview -----------------------------------------------------

void KurvenWindow::bildSpeichern() {
    if (ui::GrafikBildSpeichern(*grafik_) == ui::BildErgebnis::Fehler)
        ui::dialogs().message("Fehler", "Das Bild konnte nicht geschrieben werden.");
}

QPrinter &KurvenWindow::drucker() {
    if (!drucker_)
        drucker_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *drucker_;
}

void KurvenWindow::drucken() {
    if (ui::GrafikDruckenMitDialog(*grafik_, this, drucker()) == ui::BildErgebnis::Fehler)
        ui::dialogs().message("Fehler", "Der Drucker konnte nicht starten.");
}

void KurvenWindow::ausgabeVorschau() {
    if (!ausgabeVorschau_)
        ausgabeVorschau_ = new KurvenVorschau(this);
    vorschauStand_.clear(); // shown anew, the view whole again
    nachfuehren();
    ausgabeVorschau_->show();
    ausgabeVorschau_->raise();
    ausgabeVorschau_->activateWindow();
}

void KurvenWindow::nachfuehren() {
    titelSetzen();
    if (!ausgabeVorschau_ || (!ausgabeVorschau_->isVisible() && !vorschauStand_.empty()))
        return;
    // The scale of the graph's Y axis: value = offset + gain * code.
    const double offset = inEinheit(0);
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
