// The characteristic window's graph under the mouse: the graph modes, and
// what a press, a drag and the release do in each. A drag shows its
// candidate (kennl_window_zeichnen.cpp); the release is one edit of the model.
// Looking around: the wheel zooms about the mouse, a middle-button (or
// Ctrl + left) drag moves the view, a press in the overview centres it.

#include "characteristic/kennl_window.h"
#include "characteristic/kennl_window_intern.h"

#include "base/services.h"
#include "config/konfig.h"
#include "ui/grafik_navigation.h"
#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>

#include <algorithm>

namespace kennlinie {

using namespace intern;

void KennlWindow::mausVerbinden() {
    connect(graph_, &QCustomPlot::mousePress, this, [this](QMouseEvent *ev) {
        // Only the plot area takes clicks: the axes, their labels and the
        // margin around them are no place to draw or pick a point.
        if (ev->button() != Qt::LeftButton || !graph_->axisRect()->rect().contains(ev->pos()))
            return;
        const QPointF c = codesBei(ev->position());
        graphDruecken(c.x(), c.y());
    });
    connect(graph_, &QCustomPlot::mouseMove, this, [this](QMouseEvent *ev) {
        if (!gedrueckt_ || !(ev->buttons() & Qt::LeftButton))
            return;
        const QPointF c = codesBei(ev->position());
        graphZiehen(c.x(), c.y());
    });
    connect(graph_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent *ev) {
        if (ev->button() != Qt::LeftButton || !gedrueckt_)
            return;
        const QPointF c = codesBei(ev->position());
        // "Punkt %d" opens beside the mouse.
        const QPoint g = ev->globalPosition().toPoint();
        maus_ = ui::ScreenPoint{g.x(), g.y()};
        graphLoslassen(c.x(), c.y());
        maus_.reset();
    });
}

void KennlWindow::navigationVerbinden() {
    const auto aktiv = [] { return !gHilfeAktiv; };
    auto *gross = new ui::GrafikNavigation(graph_);
    gross->aktiv = aktiv;
    gross->rad = [this](double x, int rasten) { setXBereich(RadZoom(x_, x, rasten)); };
    gross->ziehenBeginnt = [this] { ziehStart_ = x_; };
    gross->ziehen = [this](double delta) { setXBereich(Gezogen(ziehStart_, delta)); };
    auto *klein = new ui::GrafikNavigation(klein_);
    klein->aktiv = aktiv;
    klein->klick = [this](double x) { setXBereich(ZentriertAuf(x_, x)); };
}

// --- graph modes ------------------------------------------------------------

void KennlWindow::setModus(Modus m) {
    modus_ = m;
    verschiebenPunkt_ = -1;
    gewaehlt_ = -1;
    modusAktionen_[static_cast<int>(m)]->setChecked(true);
    if (m != Modus::Markieren && k_.markierung.sichtbar) {
        MarkierungEntfernen(k_.markierung);
        neuZeichnen();
    }
}

void KennlWindow::koordinatenZeigen(double x, double y) {
    koordX_->setValue(config::EingangRohZuSkala(1, x));
    koordY_->setValue(config::AusgangRohZuSkala(0, y));
}

Raster KennlWindow::raster() const {
    xRaster_->uebernehmen();
    yRaster_->uebernehmen();
    return {xRaster_->value(), yRaster_->value()};
}

Ansicht KennlWindow::ansicht() const {
    Ansicht a;
    a.xMin = x_.xmin;
    a.xMax = x_.xmax;
    const QRect r = graph_->axisRect()->rect();
    a.breite = std::max(1, r.width());
    a.hoehe = std::max(1, r.height());
    return a;
}

QPointF KennlWindow::codesBei(QPointF pixel) const {
    const double x = graph_->xAxis->pixelToCoord(pixel.x());
    const double y = graph_->yAxis->pixelToCoord(pixel.y());
    return {std::clamp(x, double(x_.xmin), double(x_.xmax + 1)), std::clamp(y, double(ymin_), double(ymax_))};
}

// --- graph events -----------------------------------------------------------

void KennlWindow::graphDruecken(double, double) {
    gedrueckt_ = true;
    if (modus_ == Modus::Markieren)
        MarkierenKlick(k_.markierung);
}

void KennlWindow::graphZiehen(double x, double y) {
    switch (modus_) {
    case Modus::Anzeigen:
        koordinatenZeigen(x, y);
        break;
    case Modus::Zeichnen: {
        const int letzter = static_cast<int>(k_.points.size()) - 1;
        kandidatZeichnen(ZeichnenKandidat(k_, x, y, raster()), letzter, -1);
        break;
    }
    case Modus::Markieren:
        MarkierenZiehen(k_.markierung, x);
        markierungZeichnen();
        vorschauZeigen();
        break;
    case Modus::Verschieben: {
        if (verschiebenPunkt_ < 0)
            verschiebenPunkt_ = NaechsterPunkt(k_.points, x, y, ansicht());
        const int i = verschiebenPunkt_;
        const int n = static_cast<int>(k_.points.size());
        kandidatZeichnen(VerschiebenKandidat(k_, i, x, y, raster()), i > 0 ? i - 1 : -1,
                         i + 1 < n ? i + 1 : -1);
        break;
    }
    default:
        break;
    }
}

void KennlWindow::graphLoslassen(double x, double y) {
    gedrueckt_ = false;
    bool zeichnen = true;
    switch (modus_) {
    case Modus::Teilen:
        GeradeTeilen(k_, x);
        break;
    case Modus::Aufloesen:
        PunktLoeschen(k_, NaechsterPunkt(k_.points, x, y, ansicht()));
        break;
    case Modus::Zeichnen:
        neuZeichnen(); // the candidate goes before any message
        PunktZeichnen(k_, x, y, raster());
        break;
    case Modus::Markieren:
        MarkierenLoslassen(k_.markierung, x);
        break;
    case Modus::Verschieben: {
        // A click without a drag moves the point nearest to it.
        const int i = verschiebenPunkt_ >= 0 ? verschiebenPunkt_ : NaechsterPunkt(k_.points, x, y, ansicht());
        verschiebenPunkt_ = -1;
        PunktVerschieben(k_, i, x, y, raster());
        // The arrow keys move it on from here.
        punktWaehlen(i);
        break;
    }
    case Modus::Koordinaten: {
        const int i = NaechsterPunkt(k_.points, x, y, ansicht());
        marker(graph_, kRot)
            ->setData({static_cast<double>(XWert(k_.points, i))}, {static_cast<double>(k_.points[i].y)},
                      true);
        graph_->replot();
        zeichnen = PunktKoordinatenAendern(k_, i, maus_);
        break;
    }
    case Modus::Anzeigen:
        zeichnen = false;
        break;
    }
    aktionenAktualisieren();
    if (zeichnen)
        neuZeichnen();
}

} // namespace kennlinie
