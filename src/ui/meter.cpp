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
    // Label on top, dial in the middle, the number at the bottom. The scale
    // spans 240 degrees, so the dial needs 1.5 radii of height: one above
    // the centre and half a radius below it.
    QRectF area(2, textH + 4, width() - 4, height() - 2 * textH - 12);
    double radius = std::min(area.width() / 2.0 - 2, (area.height() - 4) / 1.5);
    if (radius < 10)
        radius = 10;
    QPointF centre(area.center().x(), area.top() + (area.height() - 1.5 * radius) / 2 + radius);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRectF(0, 0, width(), textH + 2), Qt::AlignHCenter | Qt::AlignVCenter, label_);

    // Scale: 240 degrees, from lower left (210 deg) to lower right (-30 deg).
    const double a0 = 210.0, span = -240.0;
    p.save();
    p.setClipRect(QRectF(0, 0, width(), centre.y() + 0.55 * radius));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(centre, radius, radius);
    p.restore();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= 10; ++i) {
        double a = qDegreesToRadians(a0 + span * i / 10.0);
        double inner = radius * (i % 5 == 0 ? 0.78 : 0.86);
        p.drawLine(QPointF(centre.x() + inner * std::cos(a), centre.y() - inner * std::sin(a)),
                   QPointF(centre.x() + 0.95 * radius * std::cos(a), centre.y() - 0.95 * radius * std::sin(a)));
    }
    QFont small = font();
    small.setPointSizeF(std::max(5.0, font().pointSizeF() * 0.8));
    p.setFont(small);
    auto tickText = [&](double v, double frac) {
        double a = qDegreesToRadians(a0 + span * frac);
        QPointF at(centre.x() + 0.58 * radius * std::cos(a), centre.y() - 0.58 * radius * std::sin(a));
        QString s = QString::number(v, 'g', 4);
        QRectF r(at.x() - radius / 2, at.y() - textH / 2.0, radius, textH);
        p.drawText(r, Qt::AlignCenter, s);
    };
    tickText(min_, 0.0);
    tickText(max_, 1.0);
    p.setFont(font());

    double frac = max_ != min_ ? (value_ - min_) / (max_ - min_) : 0.0;
    if (!std::isfinite(frac))
        frac = 0.0;
    frac = std::clamp(frac, -0.02, 1.02);
    double a = qDegreesToRadians(a0 + span * frac);
    p.setPen(QPen(isEnabled() ? QColor(200, 0, 0) : QColor(170, 170, 170), std::max(2.0, radius / 30.0)));
    p.drawLine(centre, QPointF(centre.x() + 0.9 * radius * std::cos(a), centre.y() - 0.9 * radius * std::sin(a)));
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius / 12.0, radius / 12.0);

    QRectF numRect(width() / 2.0 - width() * 0.35, height() - textH - 6, width() * 0.7, textH + 4);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(numRect);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(numRect.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(value_, 'f', decimals_));
}

} // namespace ui
