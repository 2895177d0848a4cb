// The characteristic window's keyboard: the keys on the focused graph (the
// arrow keys move the point picked in "Punkt verschieben", Delete removes
// the marked points) and the usual shortcuts of the menu commands.

#include "characteristic/kennl_window.h"

#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>
#include <QKeySequence>
#include <QShortcut>

#include <initializer_list>

namespace kennlinie {

namespace {

// A command's standard keys and the further ones given (both spellings of
// "Wiederherstellen" and "Zoom +" on every desktop).
QList<QKeySequence> tasten(QKeySequence::StandardKey standard,
                           std::initializer_list<QKeySequence> weitere = {}) {
    QList<QKeySequence> l = QKeySequence::keyBindings(standard);
    for (const QKeySequence &k : weitere)
        if (!l.contains(k))
            l << k;
    return l;
}

} // namespace

void KennlWindow::tastenVerbinden() {
    const std::pair<QAction *, QList<QKeySequence>> menue[] = {
        {neu_, tasten(QKeySequence::New)},
        {laden_, tasten(QKeySequence::Open)},
        {speichern_, tasten(QKeySequence::Save)},
        {speichernUnter_, tasten(QKeySequence::SaveAs)},
        {drucken_, tasten(QKeySequence::Print, {QKeySequence(Qt::CTRL | Qt::Key_P)})},
        {rueckgaengig_, tasten(QKeySequence::Undo)},
        {wiederherstellen_, tasten(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})},
        {allesMarkieren_, tasten(QKeySequence::SelectAll)},
        {zoomPlus_, tasten(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Equal)})},
        {zoomMinus_, tasten(QKeySequence::ZoomOut)},
        {zoomGesamt_, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
    };
    for (const auto &[a, k] : menue)
        a->setShortcuts(k);

    // Only while the graph has the focus: in a field the same keys keep
    // acting on the field. The menu item shows its key all the same.
    markiertLoeschen_->setShortcut(QKeySequence::Delete);
    markiertLoeschen_->setShortcutContext(Qt::WidgetShortcut);
    graph_->addAction(markiertLoeschen_);
    const std::pair<Qt::Key, std::function<void()>> graphTasten[] = {
        {Qt::Key_Left, [this] { punktSchieben(-1, 0); }},
        {Qt::Key_Right, [this] { punktSchieben(1, 0); }},
        {Qt::Key_Up, [this] { punktSchieben(0, 1); }},
        {Qt::Key_Down, [this] { punktSchieben(0, -1); }},
    };
    for (const auto &[taste, tun] : graphTasten) {
        auto *k = new QShortcut(QKeySequence(taste), graph_);
        k->setContext(Qt::WidgetShortcut);
        connect(k, &QShortcut::activated, this, tun);
    }
}

int KennlWindow::gewaehlterPunkt() const {
    const bool gilt = modus_ == Modus::Verschieben && gewaehlt_ >= 0 &&
                      gewaehlt_ < static_cast<int>(k_.points.size()) && k_.points.size() == gewaehltBei_;
    return gilt ? gewaehlt_ : -1;
}

void KennlWindow::punktWaehlen(int i) {
    gewaehlt_ = i;
    gewaehltBei_ = k_.points.size();
}

void KennlWindow::punktSchieben(int dx, int dy) {
    const int i = gewaehlterPunkt();
    if (i < 0)
        return;
    const double x = static_cast<double>(XWert(k_.points, i));
    const double y = k_.points[static_cast<std::size_t>(i)].y;
    // Without a grid: the grid fields would snap a step of one code back.
    const Raster ohneRaster;
    const Kandidat c = VerschiebenKandidat(k_, i, x + dx, y + dy, ohneRaster);
    // At a neighbour, at the range's end or at point 0's X = 0 the point
    // stays, and no undo step is spent on nothing.
    if ((c.x == x && c.y == y) || !PunktVerschieben(k_, i, c.x, c.y, ohneRaster))
        return;
    koordinatenZeigen(c.x, c.y);
    aktionenAktualisieren();
    // A point moved out of the view takes the view with it.
    if (c.x < x_.xmin)
        setXBereich(Gezogen(x_, c.x - x_.xmin));
    else if (c.x > x_.xmax)
        setXBereich(Gezogen(x_, c.x - x_.xmax));
    else
        neuZeichnen();
}

void KennlWindow::markiertLoeschen() {
    if (!MarkiertePunkteLoeschen(k_))
        return;
    aktionenAktualisieren();
    neuZeichnen();
}

} // namespace kennlinie
