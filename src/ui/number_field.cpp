#include "ui/number_field.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace ui {

Zahlenfeld::Zahlenfeld(QWidget *parent, const QString &objectName) : QLineEdit(parent) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &Zahlenfeld::uebernehmen);
    anzeigen();
}

void Zahlenfeld::setRange(double min, double max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    setValue(value_);
}

void Zahlenfeld::setDecimals(int d) {
    decimals_ = std::clamp(d, 0, 15);
    anzeigen();
}

void Zahlenfeld::setValue(double v) {
    if (!std::isnan(v))
        v = std::clamp(v, min_, max_);
    value_ = v;
    anzeigen();
}

QSize Zahlenfeld::sizeHint() const {
    QSize s = QLineEdit::sizeHint();
    s.setWidth(fontMetrics().horizontalAdvance(QString(std::max(6, decimals_ + 5), '0')) + 14);
    return s;
}

void Zahlenfeld::anzeigen() {
    QString t = QString::number(value_, 'f', decimals_);
    if (t != text())
        setText(t);
    setCursorPosition(0);
}

void Zahlenfeld::uebernehmen() {
    if (!isModified())
        return;
    setModified(false);
    QString t = text().trimmed();
    t.replace(',', '.');
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || std::isnan(v)) {
        anzeigen();
        return;
    }
    setValue(v);
    emit valueCommitted(value_);
}

void Zahlenfeld::keyPressEvent(QKeyEvent *ev) {
    if (!isReadOnly() && (ev->key() == Qt::Key_Up || ev->key() == Qt::Key_Down)) {
        uebernehmen();
        double step = std::pow(10.0, -decimals_);
        setValue(value_ + (ev->key() == Qt::Key_Up ? step : -step));
        emit valueCommitted(value_);
        return;
    }
    QLineEdit::keyPressEvent(ev);
}

} // namespace ui
