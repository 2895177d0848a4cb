#include "ui/led.h"

#include <QPainter>
#include <QRadialGradient>

namespace ui {

Led::Led(QWidget *parent, const QString &objectName) : QWidget(parent) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize Led::sizeHint() const {
    int d = fontMetrics().height();
    return {d, d};
}

void Led::setOn(bool on) {
    if (on_ == on)
        return;
    on_ = on;
    update();
}

void Led::setOnColor(const QColor &c) {
    onColor_ = c;
    update();
}

void Led::setOffColor(const QColor &c) {
    offColor_ = c;
    update();
}

void Led::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int d = std::min(width(), height()) - 2;
    if (d < 3)
        return;
    QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    QColor c = on_ ? onColor_ : offColor_;
    if (!isEnabled()) {
        // Dimmed: one light grey whatever the state, so that a switched-off
        // status poll is plainly different from "all bits clear" (a dark
        // shade of the LED's colour).
        c = QColor(212, 212, 212);
    }
    if (isEnabled()) {
        QRadialGradient grad(r.center() - QPointF(d / 5.0, d / 5.0), d / 1.6);
        grad.setColorAt(0, c.lighter(on_ ? 170 : 130));
        grad.setColorAt(1, c);
        p.setBrush(grad);
    } else {
        p.setBrush(c); // flat: an unlit lamp has no shine
    }
    p.setPen(QPen(isEnabled() ? QColor(40, 40, 40) : QColor(160, 160, 160), 1));
    p.drawEllipse(r);
}

} // namespace ui
