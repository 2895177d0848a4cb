/*
 * Turns mouse events on a QCustomPlot into calls of the callbacks the window sets, and supplies
 * the whole-key span arithmetic those callbacks can use. The filter keeps only gesture state: the
 * wheel remainder, whether a drag or a held click is under way, and the press pixel and keys per
 * pixel fixed at the press. Every span function ends in einpassen, so each result is a whole-key
 * span inside 0..ende.
 */
#include "ui/grafik_navigation.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Keeps a span of n whole keys starting at von inside 0..ende.
Ausschnitt einpassen(double von, double n, double ende) {
    // ganz is the number of keys in 0..ende; a negative ende counts as one key. With ende 99, von
    // 95 and n 10, von is pulled back to 90, giving 90..99; an n of 150 would first shrink to 100,
    // giving 0..99.
    const double ganz = std::max(0.0, ende) + 1.0;
    n = std::clamp(n, 1.0, ganz);
    von = std::clamp(von, 0.0, ganz - n);
    return {von, von + n - 1.0};
}

} // namespace

// With ende 999, span 0..99 (100 keys), faktor 0.5 and x 25: n is 50 and anteil is 0.25, so von =
// round(12.5) = 13 and the result is 13..62, with x still a quarter of the way in.
Ausschnitt UmPunktZoomen(Ausschnitt s, double x, double faktor, double ende, double minSpanne) {
    const double spanne = s.bis - s.von + 1.0;
    if (!(faktor > 0.0) || !(spanne > 0.0))
        return s;
    const double ganz = std::max(0.0, ende) + 1.0;
    // The lower bound is capped at ganz, so the clamp stays valid when minSpanne exceeds the whole
    // range.
    const double n = std::clamp(std::round(spanne * faktor), std::min(std::max(1.0, minSpanne), ganz), ganz);
    // The share of the span left of x stays left of it.
    x = std::clamp(x, s.von, s.bis);
    const double anteil = (x - s.von) / spanne;
    return einpassen(std::round(x - anteil * n), n, ende);
}

Ausschnitt Verschoben(Ausschnitt s, double delta, double ende) {
    return einpassen(std::round(s.von + delta), s.bis - s.von + 1.0, ende);
}

Ausschnitt Zentriert(Ausschnitt s, double x, double ende) {
    const double n = s.bis - s.von + 1.0;
    // With span 0..9 (n 10) and x 50, floor(45.5) = 45 gives 45..54, with x as the sixth key.
    return einpassen(std::floor(x - n / 2.0 + 0.5), n, ende);
}

GrafikNavigation::GrafikNavigation(QCustomPlot *plot) : QObject(plot), plot_(plot) {
    plot->installEventFilter(this);
}

bool GrafikNavigation::imPlotbereich(const QPointF &p) const {
    return plot_->axisRect() && plot_->axisRect()->rect().contains(p.toPoint());
}

double GrafikNavigation::keyBei(double pixelX) const {
    return plot_->xAxis->pixelToCoord(pixelX);
}

bool GrafikNavigation::eventFilter(QObject *o, QEvent *ev) {
    if (o != plot_)
        return false;
    const QEvent::Type t = ev->type();
    if (t != QEvent::Wheel && t != QEvent::MouseButtonPress && t != QEvent::MouseMove &&
        t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    if (aktiv && !aktiv()) {
        zieht_ = klickOffen_ = false;
        return false;
    }
    if (t == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(ev);
        if (!rad || !imPlotbereich(w->position()))
            return false;
        // Touchpads send small steps: act on whole notches only.
        radRest_ += w->angleDelta().y();
        // Integer division cuts towards zero, so turns in both directions keep their remainder.
        // Three steps of 40 give one notch on the third event, and -130 gives -1 with -10 left
        // over.
        const int rasten = radRest_ / 120;
        radRest_ -= rasten * 120;
        if (rasten != 0)
            rad(keyBei(w->position().x()), rasten);
        // The wheel event is taken even when no whole notch is reached yet, so the plot never gets
        // it.
        w->accept();
        return true;
    }
    auto *m = static_cast<QMouseEvent *>(ev);
    const bool ziehKnopf = m->button() == Qt::MiddleButton ||
                           (m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier));
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (ziehKnopf && ziehen && imPlotbereich(m->position())) {
            zieht_ = true;
            klickOffen_ = false;
            druckX_ = m->position().x();
            const QCPRange r = plot_->xAxis->range();
            const int breite = std::max(1, plot_->axisRect()->width());
            // The scale is fixed at the press, so every delta of one drag uses it. The width is at
            // least 1 to avoid dividing by zero.
            keysProPixel_ = r.size() / breite;
            if (ziehenBeginnt)
                ziehenBeginnt();
            return true;
        }
        klickOffen_ = klick && m->button() == Qt::LeftButton && imPlotbereich(m->position());
        if (klickOffen_)
            klick(keyBei(m->position().x()));
        return klickOffen_; // the plot's own handlers do not see a press taken here
    case QEvent::MouseMove:
        if (zieht_) {
            // Delta counts from the press pixel, not from the last move. Moving 50 pixels left at
            // 0.2 keys per pixel gives +10 keys.
            ziehen((druckX_ - m->position().x()) * keysProPixel_);
            return true;
        }
        if (klickOffen_ && (m->buttons() & Qt::LeftButton)) {
            // Holding the button down, the view follows the mouse.
            klick(keyBei(std::clamp(m->position().x(), double(plot_->axisRect()->left()),
                                    double(plot_->axisRect()->right()))));
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // The last position is sent once more on release, then the drag ends.
        if (zieht_ && (m->button() == Qt::MiddleButton || m->button() == Qt::LeftButton)) {
            ziehen((druckX_ - m->position().x()) * keysProPixel_);
            zieht_ = false;
            return true;
        }
        if (klickOffen_ && m->button() == Qt::LeftButton) {
            klickOffen_ = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace ui
