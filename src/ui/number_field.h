#pragma once
// A numeric control: shows its value with a fixed number of decimals but
// keeps the value it was given exactly, so a value read back from it is bit
// for bit the one stored (a configuration read from a file compares equal
// after a round trip through the window). A typed value is taken on Enter or
// when the field loses focus, clamped into the range; text that is no number
// puts the old value back. Up/Down step by one unit of the last decimal.

#include <QLineEdit>

#include <limits>

namespace ui {

class Zahlenfeld : public QLineEdit {
    Q_OBJECT
public:
    explicit Zahlenfeld(QWidget *parent = nullptr, const QString &objectName = {});

    void setRange(double min, double max);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setDecimals(int d);
    int decimals() const { return decimals_; }
    // Clamped into the range; does not emit valueCommitted.
    void setValue(double v);
    double value() const { return value_; }
    // Takes typed text that was not yet committed (a menu command does not
    // take the focus from the field). Emits valueCommitted when it did.
    void uebernehmen();

    QSize sizeHint() const override;

signals:
    // The user committed a (possibly clamped) value.
    void valueCommitted(double value);

protected:
    void keyPressEvent(QKeyEvent *ev) override;

private:
    void anzeigen();

    double value_ = 0.0;
    double min_ = -std::numeric_limits<double>::infinity();
    double max_ = std::numeric_limits<double>::infinity();
    int decimals_ = 3;
};

} // namespace ui
