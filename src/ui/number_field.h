#pragma once
// The one numeric entry of the program. It shows its value with a fixed
// number of decimals and always with a point, whatever the desktop's locale,
// as the files, the log and the box write numbers; it keeps the value it was
// given exactly, so a value read back from it is bit for bit the one stored
// (a configuration read from a file compares equal after a round trip
// through the window).
//
// Typing is never filtered, so no keystroke is lost: the text is taken as a
// whole on Enter or when the field loses focus, with "," or "." as the
// decimal separator, and clamped into the range. Text that is no finite
// number is refused and the field shows the old value again. A whole-number
// field rounds what is typed. Up/Down step by the single step (one unit of
// the last decimal unless set).

#include <QLineEdit>

#include <limits>
#include <optional>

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
    // Whole numbers only: no decimals shown, typed and set values rounded.
    void setGanzzahlig(bool ganz);
    bool ganzzahlig() const { return ganzzahlig_; }
    // The Up/Down step; 0 (the default) means one unit of the last decimal.
    void setSingleStep(double step) { step_ = step; }
    double singleStep() const;
    // Clamped into the range; does not emit valueCommitted.
    void setValue(double v);
    double value() const { return value_; }
    // Takes typed text that was not yet committed (a menu command does not
    // take the focus from the field). Emits valueCommitted when it did.
    void uebernehmen();

    QSize sizeHint() const override;

    // The number a field takes from typed text: "," or "." as the decimal
    // separator, blanks around it ignored; nothing for text that is not a
    // finite number.
    static std::optional<double> zahlAusText(const QString &text);

signals:
    // The user committed a (possibly clamped) value.
    void valueCommitted(double value);

protected:
    void keyPressEvent(QKeyEvent *ev) override;

private:
    void anzeigen();
    double begrenzt(double v) const;

    double value_ = 0.0;
    double min_ = -std::numeric_limits<double>::infinity();
    double max_ = std::numeric_limits<double>::infinity();
    double step_ = 0.0;
    int decimals_ = 3;
    bool ganzzahlig_ = false;
};

} // namespace ui
