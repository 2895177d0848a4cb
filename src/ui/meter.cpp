#include "ui/meter.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>


namespace ui {

Meter::Meter(QWidget *parent, const QString &objectName) : QWidget(parent) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Meter::setRange(double min, double max) {
    min_ = min;
    max_ = max;
    update();
}

void Meter::setValue(double v) {
    value_ = v;
    update();
}

void Meter::setDecimals(int d) {
    decimals_ = std::clamp(d, 0, 10);
    update();
}

void Meter::setLabel(const QString &label) {
    label_ = label;
    update();
}

namespace {
QFont kleineSchrift(const QFont &f) {
    QFont small = f;
    small.setPointSizeF(std::max(5.0, f.pointSizeF() * 0.8));
    return small;
}
// The scale spans 240 degrees, from lower left (210 deg) to lower right
// (-30 deg).
constexpr double kA0 = 210.0, kSpan = -240.0;
} // namespace

Meter::Anordnung Meter::anordnung() const {
    const QFontMetrics fm = fontMetrics();
    const QFontMetrics smallFm(kleineSchrift(font()));
    const int textH = fm.height();
    Anordnung a;
    // From top to bottom: the label, the dial, and one row that holds the
    // number box in the middle with the end labels left and right of it,
    // below the ends of the scale. The dial needs 1.5 radii of height: one
    // above the centre and half a radius below it.
    const double rowH = textH + 4;
    const double top = textH + 4;
    const double dialH = height() - top - rowH - 4;
    a.radius = std::max(10.0, std::min(width() / 2.0 - 3, dialH / 1.5));
    a.mitte = QPointF(width() / 2.0, top + (dialH - 1.5 * a.radius) / 2 + a.radius);
    const double rowTop = std::min(a.mitte.y() + 0.5 * a.radius + 2, height() - rowH - 1);

    // The number box is as wide as its text needs (at least a radius), so
    // the end labels have room beside it.
    const QString zahl = QString::number(value_, 'f', decimals_);
    const double boxW = std::min(width() - 4.0, std::max(a.radius, fm.horizontalAdvance(zahl) + 10.0));
    a.zahl = QRectF(a.mitte.x() - boxW / 2, rowTop, boxW, rowH);

    auto endText = [&](double v, bool links) {
        const double w = smallFm.horizontalAdvance(QString::number(v, 'g', 4)) + 2;
        const double ende = qDegreesToRadians(kA0 + (links ? 0.0 : kSpan));
        const double x = a.mitte.x() + 0.95 * a.radius * std::cos(ende);
        // Centred under the end of the scale, but never over the number box;
        // where the widget is too narrow for both, the label is cut at its
        // edge rather than covered.
        double left = x - w / 2;
        double breite = w;
        if (links) {
            left = std::max(0.0, std::min(left, a.zahl.left() - 2 - w));
            breite = std::min(w, a.zahl.left() - 2 - left);
        } else {
            left = std::max(a.zahl.right() + 2, std::min(left, width() - w));
            breite = std::min(w, width() - left);
        }
        return QRectF(left, rowTop, std::max(0.0, breite), rowH);
    };
    a.links = endText(min_, true);
    a.rechts = endText(max_, false);
    return a;
}

void Meter::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Anordnung a = anordnung();
    const QPointF centre = a.mitte;
    const double radius = a.radius;
    const int textH = fontMetrics().height();

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRectF(0, 0, width(), textH + 2), Qt::AlignHCenter | Qt::AlignVCenter, label_);

    auto punkt = [&](double frac, double r) {
        const double w = qDegreesToRadians(kA0 + kSpan * frac);
        return QPointF(centre.x() + r * std::cos(w), centre.y() - r * std::sin(w));
    };
    p.save();
    p.setClipRect(QRectF(0, 0, width(), centre.y() + 0.5 * radius + 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(centre, radius, radius);
    p.restore();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= 10; ++i)
        p.drawLine(punkt(i / 10.0, radius * (i % 5 == 0 ? 0.78 : 0.86)), punkt(i / 10.0, 0.95 * radius));

    p.setFont(kleineSchrift(font()));
    p.drawText(a.links, Qt::AlignCenter, QString::number(min_, 'g', 4));
    p.drawText(a.rechts, Qt::AlignCenter, QString::number(max_, 'g', 4));
    p.setFont(font());

    double frac = max_ != min_ ? (value_ - min_) / (max_ - min_) : 0.0;
    if (!std::isfinite(frac))
        frac = 0.0;
    frac = std::clamp(frac, -0.02, 1.02);
    p.setPen(QPen(isEnabled() ? QColor(200, 0, 0) : QColor(170, 170, 170), std::max(2.0, radius / 30.0)));
    p.drawLine(centre, punkt(frac, 0.9 * radius));
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius / 12.0, radius / 12.0);

    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(a.zahl);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(a.zahl.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(value_, 'f', decimals_));
}

} // namespace ui
