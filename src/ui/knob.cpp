/*
 * Couples a QDial to a Zahlenfeld: the entry holds the value, range and decimals, and the dial
 * only mirrors the value on kSteps integer positions. Dial moves write into the entry. Committed
 * entries and the setters redraw the dial through syncDial, with the dial's signals blocked.
 */
#include "ui/knob.h"

#include "ui/number_field.h"

#include <QDial>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ui {

Knob::Knob(QWidget *parent, const QString &objectName) : QWidget(parent) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    dial_ = new QDial(this);
    // The dial always has 0..kSteps positions; the real range lives in the entry, so setRange
    // changes nothing here.
    dial_->setRange(0, kSteps);
    dial_->setNotchesVisible(true);
    dial_->setWrapping(false);
    dial_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dial_->setMinimumSize(50, 50);
    dial_->setFocusPolicy(Qt::StrongFocus); // the wheel gives it no focus
    dial_->installEventFilter(this);
    entry_ = new Zahlenfeld(this);
    entry_->setRange(0.0, 10.0);
    entry_->setDecimals(3);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(label_);
    lay->addWidget(dial_, 1);
    lay->addWidget(entry_);
    connect(dial_, &QDial::valueChanged, this, &Knob::dialMoved);
    connect(entry_, &Zahlenfeld::valueCommitted, this, [this](double) { entryCommitted(); });
    syncDial();
}

bool Knob::eventFilter(QObject *o, QEvent *ev) {
    // Returning true means the event never reaches the dial, so it does not turn.
    if (o == dial_ && ev->type() == QEvent::Wheel && !dial_->hasFocus() && !entry_->hasFocus()) {
        ev->ignore(); // left to the parents
        return true;
    }
    return QWidget::eventFilter(o, ev);
}

void Knob::setRange(double min, double max) {
    entry_->setRange(min, max);
    syncDial();
}

double Knob::minimum() const { return entry_->minimum(); }
double Knob::maximum() const { return entry_->maximum(); }

void Knob::setValue(double v) {
    entry_->setValue(v);
    syncDial();
}

double Knob::value() const { return entry_->value(); }

void Knob::setDecimals(int d) {
    // One step of the arrows is one unit of the last decimal shown.
    entry_->setDecimals(std::clamp(d, 0, 10));
}

int Knob::decimals() const { return entry_->decimals(); }

void Knob::setLabel(const QString &label) { label_->setText(label); }
QString Knob::label() const { return label_->text(); }

void Knob::syncDial() {
    double span = entry_->maximum() - entry_->minimum();
    // With range 0..10 and value 2.5, 2.5 / 10 * 1000 gives position 250. An empty or reversed
    // range puts the dial at 0.
    int pos = span > 0 ? static_cast<int>(std::lround((entry_->value() - entry_->minimum()) / span * kSteps)) : 0;
    // Blocked so the new position does not call dialMoved, which would round the value to a dial
    // step and emit valueChanged.
    QSignalBlocker b(dial_);
    dial_->setValue(pos);
}

void Knob::dialMoved(int pos) {
    // Position 250 in the range 0..10 gives 2.5. The signal carries the value the entry holds
    // after setValue.
    double v = entry_->minimum() + (entry_->maximum() - entry_->minimum()) * pos / kSteps;
    entry_->setValue(v);
    emit valueChanged(entry_->value());
}

void Knob::entryCommitted() {
    syncDial();
    emit valueChanged(entry_->value());
}

} // namespace ui
