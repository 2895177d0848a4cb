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
        // Dimmed: a washed-out grey so that a switched-off status poll is
        // plainly different from "all bits clear".
        int g = qGray(c.rgb());
        c = QColor((g + 2 * 215) / 3, (g + 2 * 215) / 3, (g + 2 * 215) / 3);
    }
    QRadialGradient grad(r.center() - QPointF(d / 5.0, d / 5.0), d / 1.6);
    grad.setColorAt(0, c.lighter(on_ && isEnabled() ? 170 : 130));
    grad.setColorAt(1, c);
    p.setBrush(grad);
    p.setPen(QPen(isEnabled() ? QColor(40, 40, 40) : QColor(160, 160, 160), 1));
    p.drawEllipse(r);
}

} // namespace ui
