#include "ui/spalten_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {
// Far outside any picture, small enough to count in a long.
double zahm(double v) { return std::clamp(v, -1.0e8, 1.0e8); }
long boden(double v) { return static_cast<long>(std::floor(zahm(v))); }
} // namespace

SpaltenGraph::SpaltenGraph(QCPAxis *keyAxis, QCPAxis *valueAxis) : QCPGraph(keyAxis, valueAxis) {}

// Only a plain, solid one-pixel line on a pixel device with keys running to
// the right is drawn by columns.
bool SpaltenGraph::gerastert(QCPPainter *painter) const {
    const QPen &stift = painter->pen();
    if (painter->modes().testFlag(QCPPainter::pmVectorized) || painter->modes().testFlag(QCPPainter::pmNoCaching))
        return false;
    if (painter->testRenderHint(QPainter::Antialiasing) || stift.style() != Qt::SolidLine ||
        (stift.widthF() > 1.0 && !stift.isCosmetic()) || (stift.isCosmetic() && stift.widthF() > 1.0))
        return false;
    if (painter->transform().type() > QTransform::TxTranslate || !keyAxis() ||
        keyAxis()->orientation() != Qt::Horizontal || keyAxis()->rangeReversed())
        return false;
    return painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

void SpaltenGraph::zeilen(long spalte, long von, long bis) const {
    if (spalte < 0 || spalte >= static_cast<long>(oben_.size()))
        return;
    if (von > bis)
        std::swap(von, bis);
    const auto i = static_cast<std::size_t>(spalte);
    oben_[i] = static_cast<int>(std::min<long>(oben_[i], std::max(von, -1L)));
    unten_[i] = static_cast<int>(std::max<long>(unten_[i], std::min(bis, static_cast<long>(bild_.height()))));
}

// The rows an aliased line from (x0, y0) to (x1, y1) lights, as the raster
// engine picks them: the end pixels, and along the longer axis one pixel per
// step, taken where the line passes the step's middle.
void SpaltenGraph::strecke(double x0, double y0, double x1, double y1) const {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const long c0 = boden(x0), c1 = boden(x1), r0 = boden(y0), r1 = boden(y1);
    const long breite = static_cast<long>(oben_.size());
    if (c1 < 0 || c0 >= breite)
        return;
    if (c0 == c1) {
        zeilen(c0, r0, r1);
        return;
    }
    const double dx = x1 - x0, dy = y1 - y0;
    const long rMin = std::min(r0, r1), rMax = std::max(r0, r1);
    const long von = std::max(c0, 0L), bis = std::min(c1, breite - 1);
    if (std::fabs(dx) >= std::fabs(dy)) {
        const double m = dy / dx;
        for (long c = von; c <= bis; ++c) {
            const long r = std::clamp(boden(y0 + (static_cast<double>(c) + 0.5 - x0) * m), rMin, rMax);
            zeilen(c, r, r);
        }
    } else {
        // Steep: the rows whose middle the line crosses inside the column.
        const double m = dy / dx;
        for (long c = von; c <= bis; ++c) {
            const double ya = y0 + (std::max(static_cast<double>(c), x0) - x0) * m;
            const double yb = y0 + (std::min(static_cast<double>(c + 1), x1) - x0) * m;
            long a = boden(std::min(ya, yb) + 0.5), b = boden(std::max(ya, yb) - 0.5);
            if (c == c0 || c == c1) {
                const long ende = c == c0 ? r0 : r1;
                a = std::min(a, ende);
                b = std::max(b, ende);
            }
            a = std::clamp(a, rMin, rMax);
            b = std::clamp(b, rMin, rMax);
            if (a <= b)
                zeilen(c, a, b);
        }
    }
    zeilen(c0, r0, r0);
    zeilen(c1, r1, r1);
}

void SpaltenGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const {
    // A few segments cost the stroker less than an image would.
    if (lines.size() < 64 || !gerastert(painter)) {
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    const QPen stift = painter->pen();
    if (stift.style() == Qt::NoPen || stift.color().alpha() == 0)
        return;
    const qreal dpr = std::max<qreal>(1.0, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    const QRect rahmen = clipRect();
    const QSize groesse(static_cast<int>(std::ceil(rahmen.width() * dpr)),
                        static_cast<int>(std::ceil(rahmen.height() * dpr)));
    if (groesse.isEmpty())
        return;
    // The image is borrowed from the one all graphs share and given back
    // when done, so a plot that makes its graphs anew for every picture
    // does not allocate and fault in a fresh image each time.
    static QImage vorrat;
    struct Leihe {
        QImage &bild;
        ~Leihe() { std::swap(bild, vorrat); }
    } leihe{bild_};
    std::swap(bild_, vorrat);
    if (bild_.size() != groesse)
        bild_ = QImage(groesse, QImage::Format_ARGB32_Premultiplied);
    bild_.setDevicePixelRatio(dpr);
    oben_.assign(static_cast<std::size_t>(groesse.width()), std::numeric_limits<int>::max());
    unten_.assign(static_cast<std::size_t>(groesse.width()), std::numeric_limits<int>::min());

    // Device pixels of the clip rectangle's image. The painter's shift (the
    // plot moves aliased drawing by half a pixel) is applied here, and the
    // image is put down unshifted.
    const double ox = rahmen.left() - painter->transform().dx(), oy = rahmen.top() - painter->transform().dy();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QPointF &a = lines[i - 1], &b = lines[i];
        strecke((a.x() - ox) * dpr, (a.y() - oy) * dpr, (b.x() - ox) * dpr, (b.y() - oy) * dpr);
    }

    bild_.fill(Qt::transparent);
    const QRgb farbe = qPremultiply(stift.color().rgba());
    uchar *bits = bild_.bits();
    const qsizetype zeile = bild_.bytesPerLine();
    const int hoehe = groesse.height();
    // Only the part that holds the line is put down.
    int links = groesse.width(), rechts = -1, oben = hoehe, unten = -1;
    for (std::size_t c = 0; c < oben_.size(); ++c) {
        const int von = std::max(oben_[c], 0), bis = std::min(unten_[c], hoehe - 1);
        if (von > bis)
            continue;
        links = std::min(links, static_cast<int>(c));
        rechts = static_cast<int>(c);
        oben = std::min(oben, von);
        unten = std::max(unten, bis);
        for (int r = von; r <= bis; ++r)
            reinterpret_cast<QRgb *>(bits + r * zeile)[c] = farbe;
    }
    if (rechts < links)
        return;
    const QRect quelle(links, oben, rechts - links + 1, unten - oben + 1);
    const QRectF ziel(rahmen.left() + quelle.left() / dpr, rahmen.top() + quelle.top() / dpr, quelle.width() / dpr,
                      quelle.height() / dpr);
    painter->save();
    painter->setTransform(QTransform());
    painter->drawImage(ziel, bild_, quelle);
    painter->restore();
}

void SpaltenGraph::drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                                   const QCPScatterStyle &style) const {
    if (painter->modes().testFlag(QCPPainter::pmVectorized) || painter->modes().testFlag(QCPPainter::pmNoCaching) ||
        painter->transform().type() > QTransform::TxTranslate || style.shape() == QCPScatterStyle::ssPixmap ||
        style.shape() == QCPScatterStyle::ssCustom || scatters.size() < 2) {
        QCPGraph::drawScatterPlot(painter, scatters, style);
        return;
    }
    applyScattersAntialiasingHint(painter);
    const bool glatt = painter->antialiasing();
    const qreal dpr = std::max<qreal>(1.0, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    const QPen stift = style.isPenDefined() ? style.pen() : mPen;
    // The marker once, centred in a pixmap, then a copy per point.
    const int seite = static_cast<int>(std::ceil(style.size() + stift.widthF())) + 2;
    const QString schluessel = QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                                   .arg(static_cast<int>(style.shape()))
                                   .arg(style.size())
                                   .arg(stift.color().rgba())
                                   .arg(stift.widthF())
                                   .arg(style.brush().color().rgba())
                                   .arg(dpr)
                                   .arg(glatt);
    if (schluessel != markeSchluessel_ || marke_.isNull()) {
        markeSchluessel_ = schluessel;
        marke_ = QPixmap(QSize(seite, seite) * dpr);
        marke_.setDevicePixelRatio(dpr);
        marke_.fill(Qt::transparent);
        QCPPainter p(&marke_);
        p.setAntialiasing(glatt);
        style.applyTo(&p, mPen);
        style.drawShape(&p, seite / 2.0, seite / 2.0);
    }
    const double halb = seite / 2.0;
    for (const QPointF &s : scatters)
        painter->drawPixmap(QPointF(std::round((s.x() - halb) * dpr) / dpr, std::round((s.y() - halb) * dpr) / dpr),
                            marke_);
}

} // namespace ui
