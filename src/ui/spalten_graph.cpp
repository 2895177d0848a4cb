#include "ui/spalten_graph.h"
#include "ui/spalten_leinwand.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The canvas the graphs of one layer share while it is drawn: one at a
// time, in the user-interface thread.
struct Sammlung {
    SpaltenLeinwand leinwand;
    QImage bild;                      // kept, so a picture does not fault in a fresh image
    const QCPPainter *maler = nullptr; // null: nothing gathered
    const QPaintDevice *geraet = nullptr;
    QRect rahmen; // the graphs' clip rectangle
    qreal dpr = 1.0;
    // The painter's transform (a shift: the plot moves aliased drawing by
    // half a pixel) and clip when the first line was taken; the canvas goes
    // down under them, whichever graph puts it down.
    QTransform transform;
    QRectF klip;
    bool mitKlip = false;
    bool deckend = true;

    bool passt(const QCPPainter *p, const QRect &r, qreal d) const {
        return maler == p && geraet == p->device() && rahmen == r && dpr == d &&
               transform.dx() == p->transform().dx() && transform.dy() == p->transform().dy();
    }
};

Sammlung &sammlung() {
    static Sammlung s;
    return s;
}

qreal pixelVerhaeltnis(const QCPPainter *painter) {
    return std::max<qreal>(1.0, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
}

// Puts down what the canvas gathered, if anything.
void ablegen(QCPPainter *painter) {
    Sammlung &s = sammlung();
    if (!s.maler)
        return;
    const bool meiner = s.maler == painter;
    s.maler = nullptr;
    if (!meiner)
        return; // that painter's layer ended without putting it down; nothing to draw on
    if (s.bild.width() < s.leinwand.breite() || s.bild.height() < s.leinwand.hoehe())
        s.bild = QImage(std::max(s.bild.width(), s.leinwand.breite()), std::max(s.bild.height(), s.leinwand.hoehe()),
                        QImage::Format_ARGB32_Premultiplied);
    const QRect teil = s.leinwand.schreiben(s.bild);
    if (teil.isEmpty())
        return;
    s.bild.setDevicePixelRatio(s.dpr);
    painter->save();
    painter->setTransform(s.transform);
    painter->setClipRect(s.klip, s.mitKlip ? Qt::ReplaceClip : Qt::NoClip);
    painter->setTransform(QTransform());
    // In strips: the raster engine hands a blend of more rows to its thread
    // pool, and waking the pool costs more than such a blend.
    constexpr int kStreifen = 64;
    for (int r = teil.top(); r <= teil.bottom(); r += kStreifen) {
        const QRect quelle(teil.left(), r, teil.width(), std::min(kStreifen, teil.bottom() - r + 1));
        const QRectF ziel(s.rahmen.left() + quelle.left() / s.dpr, s.rahmen.top() + quelle.top() / s.dpr,
                          quelle.width() / s.dpr, quelle.height() / s.dpr);
        painter->drawImage(ziel, s.bild, quelle);
    }
    painter->restore();
}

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
    if (lineStyle() == lsImpulse || painter->transform().type() > QTransform::TxTranslate || !keyAxis() ||
        keyAxis()->orientation() != Qt::Horizontal || keyAxis()->rangeReversed())
        return false;
    return painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool SpaltenGraph::naechsterSammelt() const {
    if (!layer())
        return false;
    const QList<QCPLayerable *> kinder = layer()->children();
    for (qsizetype i = kinder.indexOf(const_cast<SpaltenGraph *>(this)) + 1; i > 0 && i < kinder.size(); ++i)
        if (kinder[i]->realVisibility())
            return dynamic_cast<const SpaltenGraph *>(kinder[i]) != nullptr;
    return false;
}

void SpaltenGraph::draw(QCPPainter *painter) {
    QCPGraph::draw(painter);
    if (!naechsterSammelt())
        ablegen(painter);
}

void SpaltenGraph::drawFill(QCPPainter *painter, QVector<QPointF> *lines) const {
    if (brush().style() != Qt::NoBrush)
        ablegen(painter);
    QCPGraph::drawFill(painter, lines);
}

void SpaltenGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const {
    if (!gerastert(painter)) {
        ablegen(painter);
        QCPGraph::drawLinePlot(painter, lines);
        return;
    }
    const QPen stift = painter->pen();
    if (stift.style() == Qt::NoPen || stift.color().alpha() == 0 || lines.size() < 2)
        return;
    const qreal dpr = pixelVerhaeltnis(painter);
    const QRect rahmen = clipRect();
    const int breite = static_cast<int>(std::ceil(rahmen.width() * dpr));
    const int hoehe = static_cast<int>(std::ceil(rahmen.height() * dpr));
    if (breite <= 0 || hoehe <= 0)
        return;
    Sammlung &s = sammlung();
    const bool deckend = stift.color().alpha() == 255;
    if (!(deckend && s.deckend && s.passt(painter, rahmen, dpr))) {
        ablegen(painter);
        // A few segments cost the stroker less than a canvas of their own.
        if (lines.size() < 64) {
            QCPGraph::drawLinePlot(painter, lines);
            return;
        }
        s.maler = painter;
        s.geraet = painter->device();
        s.rahmen = rahmen;
        s.dpr = dpr;
        s.transform = painter->transform();
        s.mitKlip = painter->hasClipping();
        s.klip = s.mitKlip ? painter->clipBoundingRect() : QRectF();
        s.deckend = deckend;
        s.leinwand.beginnen(breite, hoehe);
    }
    SpaltenLeinwand::Lage &lage = s.leinwand.neueLage(qPremultiply(stift.color().rgba()));
    // Device pixels of the clip rectangle's canvas. The painter's shift (the
    // plot moves aliased drawing by half a pixel) is applied here, and the
    // image is put down unshifted.
    const double ox = rahmen.left() - s.transform.dx(), oy = rahmen.top() - s.transform.dy();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QPointF &a = lines[i - 1], &b = lines[i];
        lage.strecke((a.x() - ox) * dpr, (a.y() - oy) * dpr, (b.x() - ox) * dpr, (b.y() - oy) * dpr);
    }
    // A see-through line goes down alone, under what follows.
    if (!deckend)
        ablegen(painter);
}

void SpaltenGraph::drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                                   const QCPScatterStyle &style) const {
    ablegen(painter);
    if (painter->modes().testFlag(QCPPainter::pmVectorized) || painter->modes().testFlag(QCPPainter::pmNoCaching) ||
        painter->transform().type() > QTransform::TxTranslate || style.shape() == QCPScatterStyle::ssPixmap ||
        style.shape() == QCPScatterStyle::ssCustom || scatters.size() < 2) {
        QCPGraph::drawScatterPlot(painter, scatters, style);
        return;
    }
    applyScattersAntialiasingHint(painter);
    const bool glatt = painter->antialiasing();
    const qreal dpr = pixelVerhaeltnis(painter);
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
