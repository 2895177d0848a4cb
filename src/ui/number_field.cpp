/*
 * Holds a double value_ and shows it as text with fixed decimals through anzeigen; typed text is
 * read only when editing finishes, in uebernehmen, which parses it with zahlAusText and stores it
 * through setValue. setValue passes every value through begrenzt, which rounds in whole-number
 * mode and clamps to the range. The range, decimals and whole-number setters call setValue or
 * anzeigen afterwards, so the shown text always matches the stored value. Up/Down first commits
 * any pending text, then steps from the result.
 */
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
    // Bounds given the wrong way round are swapped: setRange(5, 1) gives 1..5. The current value
    // is then clamped into the new range.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    setValue(value_);
}

void Zahlenfeld::setDecimals(int d) {
    // In whole-number mode decimals stay 0 whatever is asked; otherwise they are held to 0..15.
    decimals_ = ganzzahlig_ ? 0 : std::clamp(d, 0, 15);
    anzeigen();
}

void Zahlenfeld::setGanzzahlig(bool ganz) {
    ganzzahlig_ = ganz;
    if (ganz)
        decimals_ = 0;
    setValue(value_);
}

// With decimals 3 and no step set, this gives 0.001.
double Zahlenfeld::singleStep() const { return step_ > 0.0 ? step_ : std::pow(10.0, -decimals_); }

double Zahlenfeld::begrenzt(double v) const {
    if (std::isnan(v))
        return v;
    if (ganzzahlig_)
        v = std::round(v);
    // Rounding comes before clamping: in a whole-number field with range 0..59, 59.6 rounds to 60
    // and is clamped to 59.
    return std::clamp(v, min_, max_);
}

void Zahlenfeld::setValue(double v) {
    value_ = begrenzt(v);
    anzeigen();
}

QSize Zahlenfeld::sizeHint() const {
    QSize s = QLineEdit::sizeHint();
    // Wide enough for max(6, decimals + 5) zeros plus 14 pixels: with 3 decimals, that is 8 zeros.
    s.setWidth(fontMetrics().horizontalAdvance(QString(std::max(6, decimals_ + 5), '0')) + 14);
    return s;
}

void Zahlenfeld::anzeigen() {
    // QString::number ignores the locale: a point in every window.
    QString t = QString::number(value_, 'f', decimals_);
    // The cursor goes to the start, so a long number shows its leading digits.
    if (t != text())
        setText(t);
    setCursorPosition(0);
}

std::optional<double> Zahlenfeld::zahlAusText(const QString &text) {
    QString t = text.trimmed();
    // "1,5" becomes "1.5". Text such as "inf" parses, but is refused by the finiteness check.
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void Zahlenfeld::uebernehmen() {
    // The modified flag is cleared before parsing, so Enter followed by a focus loss commits only
    // once, and leaving an untouched field emits nothing.
    if (!isModified())
        return;
    setModified(false);
    const std::optional<double> v = zahlAusText(text());
    if (!v) {
        anzeigen();
        return;
    }
    setValue(*v);
    emit valueCommitted(value_);
}

void Zahlenfeld::keyPressEvent(QKeyEvent *ev) {
    if (!isReadOnly() && (ev->key() == Qt::Key_Up || ev->key() == Qt::Key_Down)) {
        // Pending text is committed first, so the step applies to what was typed. valueCommitted
        // is emitted even when clamping leaves the value unchanged at a limit.
        uebernehmen();
        const double step = singleStep();
        setValue(value_ + (ev->key() == Qt::Key_Up ? step : -step));
        emit valueCommitted(value_);
        return;
    }
    QLineEdit::keyPressEvent(ev);
}

} // namespace ui
