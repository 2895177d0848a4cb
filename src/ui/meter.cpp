#include "ui/meter.h"

#include <QPainter>
#include <QtMath>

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

void Meter::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    const int textH = fm.height();
    QFont small = font();
    small.setPointSizeF(std::max(5.0, font().pointSizeF() * 0.8));
    const QFontMetrics smallFm(small);
    const QColor text = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);

    // From top to bottom: the label, the dial, and one row that holds the
    // number box in the middle with the scale's end labels left and right of
    // it, below the ends of the scale. The scale spans 240 degrees, so the
    // dial needs 1.5 radii of height: one above the centre and half a radius
    // below it; the row starts just below the ends of the scale.
    const double rowH = textH + 4;
    const double top = textH + 4;
    const double dialH = height() - top - rowH - 4;
    double radius = std::min(width() / 2.0 - 3, dialH / 1.5);
    radius = std::max(radius, 10.0);
    const QPointF centre(width() / 2.0, top + (dialH - 1.5 * radius) / 2 + radius);
    const double rowTop = std::min(centre.y() + 0.5 * radius + 2, height() - rowH - 1);

    p.setPen(text);
    p.drawText(QRectF(0, 0, width(), textH + 2), Qt::AlignHCenter | Qt::AlignVCenter, label_);

    // Scale: 240 degrees, from lower left (210 deg) to lower right (-30 deg).
    const double a0 = 210.0, span = -240.0;
    auto punkt = [&](double frac, double r) {
        const double a = qDegreesToRadians(a0 + span * frac);
        return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
    };
    p.save();
    p.setClipRect(QRectF(0, 0, width(), centre.y() + 0.5 * radius + 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(centre, radius, radius);
    p.restore();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= 10; ++i)
        p.drawLine(punkt(i / 10.0, radius * (i % 5 == 0 ? 0.78 : 0.86)), punkt(i / 10.0, 0.95 * radius));

    // The number box is as wide as its text needs (at least a radius), so the
    // end labels have room beside it.
    const QString zahl = QString::number(value_, 'f', decimals_);
    const double boxW = std::min(width() - 4.0, std::max(radius, fm.horizontalAdvance(zahl) + 10.0));
    const QRectF numRect(centre.x() - boxW / 2, rowTop, boxW, rowH);

    p.setFont(small);
    auto endText = [&](double v, bool links) {
        const QString s = QString::number(v, 'g', 4);
        const double w = smallFm.horizontalAdvance(s) + 2;
        const double x = punkt(links ? 0.0 : 1.0, 0.95 * radius).x();
        // Centred under the end of the scale, but never over the number box
        // or outside the widget.
        double left = x - w / 2;
        if (links)
            left = std::clamp(left, 0.0, std::max(0.0, numRect.left() - 2 - w));
        else
            left = std::clamp(left, numRect.right() + 2, std::max(numRect.right() + 2, width() - w));
        p.drawText(QRectF(left, rowTop, w, rowH), Qt::AlignCenter, s);
    };
    endText(min_, true);
    endText(max_, false);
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
    p.drawRect(numRect);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(numRect.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, zahl);
}

} // namespace ui
