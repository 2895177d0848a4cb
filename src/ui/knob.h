#pragma once
// A knob with a numeric entry below it, for values in engineering units.
// valueChanged is emitted while the user turns the knob and when a typed
// value is committed (Enter or leaving the field); setValue does not emit.
// The wheel turns the knob only while the knob (dial or entry) has the focus,
// as for the drop-downs: a wheel that scrolls past the window must not send
// a new value to an output. A click on the dial gives it the focus.

#include <QWidget>

class QDial;
class QLabel;

namespace ui {

class Zahlenfeld;

class Knob : public QWidget {
    Q_OBJECT
public:
    explicit Knob(QWidget *parent = nullptr, const QString &objectName = {});

    void setRange(double min, double max);
    double minimum() const;
    double maximum() const;
    void setValue(double v);
    double value() const;
    void setDecimals(int d);
    int decimals() const;
    void setLabel(const QString &label);
    QString label() const;

    Zahlenfeld *entry() const { return entry_; }
    QDial *dial() const { return dial_; }

signals:
    void valueChanged(double value);

protected:
    bool eventFilter(QObject *o, QEvent *ev) override;

private:
    void dialMoved(int pos);
    void entryCommitted();
    void syncDial();

    static constexpr int kSteps = 1000;
    QLabel *label_;
    QDial *dial_;
    Zahlenfeld *entry_;
};

} // namespace ui
