#pragma once
// A pointer instrument with a numeric display below it: range, value, number
// of decimals and a label (the unit).

#include <QRectF>
#include <QWidget>

namespace ui {

class Meter : public QWidget {
    Q_OBJECT
public:
    explicit Meter(QWidget *parent = nullptr, const QString &objectName = {});

    void setRange(double min, double max);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setValue(double v);
    double value() const { return value_; }
    void setDecimals(int d);
    int decimals() const { return decimals_; }
    void setLabel(const QString &label);
    QString label() const { return label_; }

    // Where the parts go at the present size: the dial's centre and radius,
    // the number box and the scale's end labels (left: minimum, right:
    // maximum), which sit beside the number box, never under it.
    struct Anordnung {
        QPointF mitte;
        double radius = 0.0;
        QRectF zahl, links, rechts;
    };
    Anordnung anordnung() const;

    QSize sizeHint() const override { return {160, 150}; }
    QSize minimumSizeHint() const override { return {80, 80}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double min_ = 0.0, max_ = 10.0, value_ = 0.0;
    int decimals_ = 3;
    QString label_;
};

} // namespace ui
