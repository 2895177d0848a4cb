#include "ui/rollbalken.h"

#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace ui {

namespace {

// Handles reach up to this many pixels beyond their rectangle (an outline).
constexpr int kRand = 2;

class RollbalkenStil : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override {
        const auto *so = qstyleoption_cast<const QStyleOptionSlider *>(opt);
        if (cc != CC_ScrollBar || !so || baseStyle()->name() != QLatin1String("fusion") || !p->device()) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        const qreal dpr = p->device()->devicePixelRatioF();
        const QRect rahmen = so->rect;
        // What the pictures depend on besides the handle's length.
        const QString stand = QStringLiteral("%1x%2/%3/%4/%5/%6/%7/%8")
                                  .arg(rahmen.width())
                                  .arg(rahmen.height())
                                  .arg(static_cast<int>(so->orientation))
                                  .arg(static_cast<int>(so->direction))
                                  .arg(static_cast<int>(so->state))
                                  .arg(static_cast<int>(so->activeSubControls))
                                  .arg(so->palette.cacheKey())
                                  .arg(dpr);
        // Each picture drawn by the style alone on a clear pixmap of the
        // bar's size, the bar moved to its corner.
        auto zeichnen = [&](SubControl teil) {
            QPixmap bild(rahmen.size() * dpr);
            bild.setDevicePixelRatio(dpr);
            bild.fill(Qt::transparent);
            QPainter q(&bild);
            QStyleOptionSlider o(*so);
            o.rect = QRect(QPoint(0, 0), rahmen.size());
            o.subControls = teil;
            QProxyStyle::drawComplexControl(cc, &o, &q, w);
            return bild;
        };
        if (so->subControls & SC_ScrollBarGroove) {
            if (stand != rinneStand_ || rinne_.isNull()) {
                rinneStand_ = stand;
                rinne_ = zeichnen(SC_ScrollBarGroove);
            }
            p->drawPixmap(rahmen.topLeft(), rinne_);
        }
        if (so->subControls & SC_ScrollBarSlider) {
            // The handle with its outline, cut from a picture of it in its
            // present place; its look depends on its size, not on its place.
            const QRect griff = subControlRect(cc, so, SC_ScrollBarSlider, w);
            const QRect feld = griff.adjusted(-kRand, -kRand, kRand, kRand) & rahmen;
            const QString griffStand = stand + QStringLiteral("/%1x%2").arg(griff.width()).arg(griff.height());
            if (griffStand != griffBildStand_ || griffBild_.isNull()) {
                griffBildStand_ = griffStand;
                const QRect imBild = feld.translated(-rahmen.topLeft());
                griffBild_ = zeichnen(SC_ScrollBarSlider)
                                 .copy(QRect(imBild.topLeft() * dpr, imBild.size() * dpr));
                griffBild_.setDevicePixelRatio(dpr);
            }
            p->drawPixmap(feld.topLeft(), griffBild_);
        }
        // The arrows last, as the style has them over the handle's outline.
        QStyleOptionSlider rest(*so);
        rest.subControls &= ~(SC_ScrollBarGroove | SC_ScrollBarSlider);
        QProxyStyle::drawComplexControl(cc, &rest, p, w);
    }

  private:
    mutable QPixmap rinne_, griffBild_;
    mutable QString rinneStand_, griffBildStand_;
};

} // namespace

QScrollBar *NeuerRollbalken(Qt::Orientation richtung, QWidget *parent) {
    auto *balken = new QScrollBar(richtung, parent);
    // The style belongs to the bar and goes with it.
    auto *stil = new RollbalkenStil;
    stil->setParent(balken);
    balken->setStyle(stil);
    return balken;
}

} // namespace ui
