#pragma once
// A pointer instrument with a numeric display below it: range, value, number
// of decimals and a label (the unit).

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
