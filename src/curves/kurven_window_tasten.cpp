// The curve window's keyboard: the keys on the focused graph (the arrow keys
// move the point picked in "Punkt verschieben", Delete removes the mark) and
// the usual shortcuts of the zoom and redo commands.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"

#include "base/services.h"
#include "ui/fokus_rahmen.h"

#include <qcustomplot.h>

#include <QAction>
#include <QKeyEvent>

#include <algorithm>
#include <functional>

namespace curves {

using namespace intern;

namespace {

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

} // namespace

void KurvenWindow::tastenVerbinden() {
    // A click gives the graph the keyboard; the fields keep their own keys.
    // This filter sees the graph's events before the view drag's: it puts
    // the cursor back when a button is let go.
    grafik_->setFocusPolicy(Qt::StrongFocus);
    ui::FokusRahmenGeben(grafik_);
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
}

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

} // namespace curves
