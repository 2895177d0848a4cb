// What the characteristic window's graphs show: the visible range (zoom,
// scroll bar), the axes in the channels' units, the characteristic thinned to
// the pixel columns, the overview with its frame, and the preview layer with
// mark and candidate.

#include "characteristic/kennl_window.h"
#include "characteristic/kennl_window_intern.h"

#include "base/plot_ausduennen.h"
#include "base/text1252.h"
#include "config/konfig.h"
#include "ui/number_field.h"
#include "ui/spalten_graph.h"
#include "ui/skalen_ticker.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace kennlinie {

using namespace intern;

namespace {

// "text [unit]", or the text alone when the channel has no unit.
QString mitEinheit(const char *text, const config::Einheit &e) {
    const QString name = einheit(e);
    return name.isEmpty() ? u(text) : u("%1 [%2]").arg(u(text), name);
}

// Lines are drawn with cosmetic one-pixel pens: the raster engine strokes
// wider pens of long lines many times slower.
QCPGraph *linie(QCustomPlot *p, const QColor &farbe, QCPGraph::LineStyle stil = QCPGraph::lsLine) {
    QCPGraph *g = new ui::SpaltenGraph(p->xAxis, p->yAxis);
    QPen stift(farbe, 1.0);
    stift.setCosmetic(true);
    g->setPen(stift);
    g->setLineStyle(stil);
    g->setAdaptiveSampling(false);
    return g;
}

constexpr int kMarkerBreite = 6;

// The ring around the point the arrow keys move.
const QColor kGewaehlt(230, 120, 0);
constexpr int kRingBreite = 15;

// Hands the graph only what its pixel columns show of the line over the
// visible range; smoothing edges only where single lines can be told apart.
void setzen(QCPGraph *g, const QVector<double> &x, const QVector<double> &y, double von, double bis,
            int spalten) {
    const ui::Linienzug z = ui::Ausduennen(std::vector<double>(x.begin(), x.end()),
                                           std::vector<double>(y.begin(), y.end()), von, bis, spalten);
    g->setAntialiased(ui::KantenGlaetten(z.size(), spalten));
    g->setData(QVector<double>(z.x.begin(), z.x.end()), QVector<double>(z.y.begin(), z.y.end()), true);
}

// Candidate and mark live on a layer of their own: a drag redraws that layer,
// not the characteristic under it.
constexpr const char *kVorschauEbene = "vorschau";

void rechteckSetzen(QCPItemRect *r, double x0, double x1, double y0, double y1) {
    r->topLeft->setCoords(x0, y1);
    r->bottomRight->setCoords(x1, y0);
}

QCPItemRect *rechteck(QCustomPlot *p, double x0, double x1, double y0, double y1, const QColor &farbe,
                      bool fuellen) {
    auto *r = new QCPItemRect(p);
    rechteckSetzen(r, x0, x1, y0, y1);
    r->setPen(QPen(farbe, 2));
    r->setBrush(fuellen ? QBrush(QColor(farbe.red(), farbe.green(), farbe.blue(), 50)) : Qt::NoBrush);
    r->setClipToAxisRect(true);
    r->setLayer(kVorschauEbene);
    return r;
}

} // namespace

namespace intern {

QString einheit(const config::Einheit &e) {
    return QString::fromStdString(config::cp1252ZuUtf8(config::EinheitText(e)));
}

QCPGraph *marker(QCustomPlot *p, const QColor &farbe) {
    QCPGraph *g = new ui::SpaltenGraph(p->xAxis, p->yAxis);
    g->setAdaptiveSampling(false);
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, farbe, farbe, kMarkerBreite));
    return g;
}


} // namespace intern

// --- axes -------------------------------------------------------------------

void KennlWindow::graphEinrichten(QCustomPlot *p) {
    p->setNoAntialiasingOnDrag(true);
    // The graphs plot codes; the labels show what a code means on the
    // channel's scale.
    p->xAxis->setTicker(QSharedPointer<ui::SkalenTicker>::create());
    p->yAxis->setTicker(QSharedPointer<ui::SkalenTicker>::create());
    p->setBackground(palette().base());
    p->addLayer(kVorschauEbene, p->layer("main"), QCustomPlot::limAbove);
    p->layer(kVorschauEbene)->setMode(QCPLayer::lmBuffered);
}

void KennlWindow::achsenBeschriften() {
    const double x0 = config::EingangRohZuSkala(1, 0.0);
    const double xGain = (config::EingangRohZuSkala(1, 4095.0) - x0) / 4095.0;
    const double y0 = config::AusgangRohZuSkala(0, 0.0);
    const double yGain = (config::AusgangRohZuSkala(0, 4095.0) - y0) / 4095.0;
    for (QCustomPlot *p : {graph_, klein_}) {
        static_cast<ui::SkalenTicker *>(p->xAxis->ticker().data())->setSkala(xGain, x0);
        static_cast<ui::SkalenTicker *>(p->yAxis->ticker().data())->setSkala(yGain, y0);
        p->xAxis->setLabel(einheit(gKonfig.ineinheit[1]));
    }
    kleinBreite_ = -1; // the overview's axes are drawn again with its curve
    graph_->yAxis->setLabel(einheit(gKonfig.outeinheit[0]));
    xRasterLabel_->setText(mitEinheit("X-Raster", gKonfig.ineinheit[1]));
    yRasterLabel_->setText(mitEinheit("Y-Raster", gKonfig.outeinheit[0]));
}

// --- visible range ----------------------------------------------------------

void KennlWindow::zoomPlus() {
    setXBereich(ZoomPlus(x_));
}
void KennlWindow::zoomMinus() {
    setXBereich(ZoomMinus(x_));
}
void KennlWindow::zoomGesamt() {
    setXBereich(kGanzerBereich);
}

void KennlWindow::zoomMarkierung() {
    const Markierung &m = k_.markierung;
    XBereich b = x_;
    if (!m.sichtbar || !ZoomMarkierung(b, m.start, m.ende))
        return;
    MarkierungEntfernen(k_.markierung);
    setXBereich(b);
}

void KennlWindow::scrollEnde(int position) {
    x_ = Gescrollt(x_, position);
    neuZeichnen();
}

void KennlWindow::scrollbarSetzen() {
    const ScrollStand st = ScrollStandVon(x_);
    // Nothing to scroll while the whole range is visible: the thumb then
    // fills the bar.
    const bool ganz = x_.spanne() >= kGanzerBereich.spanne();
    QSignalBlocker b(scroll_);
    scroll_->setRange(0, ganz ? 0 : 100);
    scroll_->setPageStep(st.seite);
    scroll_->setValue(st.position);
    scroll_->setEnabled(!ganz);
}

void KennlWindow::setXBereich(XBereich b) {
    x_ = b;
    scrollbarSetzen();
    neuZeichnen();
}

// --- drawing ----------------------------------------------------------------

void KennlWindow::neuZeichnen() {
    graph_->clearGraphs();
    graph_->clearItems();
    markGross_ = nullptr;
    kandidatLinie_ = kandidatMarker_ = nullptr;
    graph_->xAxis->setRange(x_.xmin, x_.xmax + 1);
    // A little room above and below, so a line on the range's edge stays
    // visible.
    const double rand = 0.01 * (ymax_ - ymin_);
    graph_->yAxis->setRange(ymin_ - rand, ymax_ + rand);

    const Punkte &p = k_.points;
    const std::vector<std::int64_t> xs = XWerte(p);
    const int n = static_cast<int>(p.size());
    const double xLetzt = static_cast<double>(xs.back());
    const double yLetzt = p.back().y;
    QVector<double> px(n), py(n);
    for (int i = 0; i < n; ++i) {
        px[i] = static_cast<double>(xs[i]);
        py[i] = p[i].y;
    }
    const bool ergaenzung = xLetzt < 4095.0;

    // Only the visible part (and a point beside it) reaches the plot.
    const double von = x_.xmin;
    const double bis = x_.xmax + 1.0;
    const int spalten = std::max(1, graph_->axisRect()->width());
    if (darstellung_ == kStufen || darstellung_ == kLinienUndStufen) {
        // One step per input code, as the box outputs the lines.
        const std::vector<int> d = Digitalisiert(p);
        const int ende = static_cast<int>(std::clamp(xLetzt, 0.0, 4095.0));
        const int a = std::clamp(x_.xmin - 1, 0, ende);
        const int e = std::clamp(x_.xmax + 2, 0, ende);
        QVector<double> sx, sy;
        sx.reserve(e - a + 1);
        sy.reserve(e - a + 1);
        for (int x = a; x < e; ++x) {
            sx << x;
            sy << d[x];
        }
        sx << e;
        sy << (e == ende ? yLetzt : d[e]);
        setzen(linie(graph_, kBlau, QCPGraph::lsStepLeft), sx, sy, von, bis, spalten);
        if (ergaenzung)
            linie(graph_, kHellblau, QCPGraph::lsStepLeft)->setData({xLetzt, 4095.0}, {yLetzt, yLetzt}, true);
    }
    if (darstellung_ == kLinien || darstellung_ == kLinienUndStufen) {
        setzen(linie(graph_, kRot), px, py, von, bis, spalten);
        if (ergaenzung)
            linie(graph_, kHellrot)->setData({xLetzt, 4095.0}, {yLetzt, yLetzt}, true);
    }
    setzen(marker(graph_, kRot), px, py, von, bis, std::max(1, spalten / kMarkerBreite));
    if (const int g = gewaehlterPunkt(); g >= 0) {
        QCPGraph *ring = marker(graph_, kGewaehlt);
        ring->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(kGewaehlt, 2), Qt::NoBrush, kRingBreite));
        ring->setData({px[g]}, {py[g]}, true);
    }

    // The overview: the whole range, the visible part framed in red. Its
    // curve is drawn again only when the characteristic or the overview's
    // width changed; otherwise only the frame and mark on its preview layer.
    QVector<double> kx = std::move(px), ky = std::move(py);
    if (ergaenzung) {
        kx << 4095.0;
        ky << yLetzt;
    }
    const int kleinBreite = std::max(1, klein_->axisRect()->width());
    const bool kleinNeu = !rahmenKlein_ || kleinBreite != kleinBreite_ || kx != kleinX_ || ky != kleinY_;
    if (kleinNeu) {
        klein_->clearGraphs();
        klein_->clearItems();
        setzen(linie(klein_, kBlau), kx, ky, 0.0, 4095.0, kleinBreite);
        // The mark lies under the frame; markierungZeichnen shows it.
        markKlein_ = rechteck(klein_, 0.0, 0.0, kRahmenYMin, kRahmenYMax, kDunkelgruen, true);
        markKlein_->setVisible(false);
        rahmenKlein_ = rechteck(klein_, x_.xmin, x_.xmax + 1, kRahmenYMin, kRahmenYMax, kRot, false);
        kleinX_ = std::move(kx);
        kleinY_ = std::move(ky);
        kleinBreite_ = kleinBreite;
    }
    rechteckSetzen(rahmenKlein_, x_.xmin, x_.xmax + 1, kRahmenYMin, kRahmenYMax);
    markierungZeichnen();

    speicherbedarf_->setValue(Speicherbedarf(p));
    graph_->replot();
    if (kleinNeu)
        klein_->replot();
    else
        klein_->layer(kVorschauEbene)->replot();
}

void KennlWindow::markierungZeichnen() {
    const Markierung &m = k_.markierung;
    if (!m.sichtbar) {
        for (QCPItemRect *r : {markGross_, markKlein_})
            if (r)
                r->setVisible(false);
        return;
    }
    const double a = std::min(m.start, m.ende);
    const double b = std::max(m.start, m.ende);
    // Beyond the visible Y range; the axis rectangle clips it. A drag moves
    // the rectangles it has.
    if (!markGross_)
        markGross_ = rechteck(graph_, a, b, -1.0e6, 1.0e6, kDunkelgruen, true);
    if (!markKlein_)
        markKlein_ = rechteck(klein_, a, b, kRahmenYMin, kRahmenYMax, kDunkelgruen, true);
    rechteckSetzen(markGross_, a, b, -1.0e6, 1.0e6);
    rechteckSetzen(markKlein_, a, b, kRahmenYMin, kRahmenYMax);
    markGross_->setVisible(true);
    markKlein_->setVisible(true);
}

void KennlWindow::vorschauZeigen() {
    graph_->layer(kVorschauEbene)->replot();
    klein_->layer(kVorschauEbene)->replot();
}

void KennlWindow::kandidatZeichnen(const std::optional<Kandidat> &kandidat, int nachbarLinks,
                                   int nachbarRechts) {
    if (!kandidat) {
        if (kandidatLinie_) {
            kandidatLinie_->setVisible(false);
            kandidatMarker_->setVisible(false);
            vorschauZeigen();
        }
        return;
    }
    const std::vector<std::int64_t> xs = XWerte(k_.points);
    QVector<double> lx, ly;
    if (nachbarLinks >= 0) {
        lx << static_cast<double>(xs[nachbarLinks]);
        ly << k_.points[nachbarLinks].y;
    }
    lx << kandidat->x;
    ly << kandidat->y;
    if (nachbarRechts >= 0) {
        lx << static_cast<double>(xs[nachbarRechts]);
        ly << k_.points[nachbarRechts].y;
    }
    // Made on the first move of a drag, moved by the others.
    if (!kandidatLinie_) {
        kandidatLinie_ = linie(graph_, kRot);
        kandidatMarker_ = marker(graph_, kRot);
        kandidatLinie_->setLayer(kVorschauEbene);
        kandidatMarker_->setLayer(kVorschauEbene);
    }
    kandidatLinie_->setData(lx, ly, true);
    kandidatMarker_->setData({kandidat->x}, {kandidat->y}, true);
    kandidatLinie_->setVisible(true);
    kandidatMarker_->setVisible(true);
    koordinatenZeigen(kandidat->x, kandidat->y);
    vorschauZeigen();
}

} // namespace kennlinie
