#pragma once
// Axis ticks for a graph that plots raw codes while its labels speak the
// channel's scale (value = offset + gain * code): the ticks are chosen at
// round values of the scale and placed at the codes they stand for. The
// curve and characteristic windows both draw codes this way.

#include <qcustomplot.h>

namespace ui {

class SkalenTicker : public QCPAxisTicker {
public:
    // A gain of 0 or a value that is not finite falls back to plain ticks on
    // the codes.
    void setSkala(double gain, double offset) {
        gain_ = gain;
        offset_ = offset;
    }
    double gain() const { return gain_; }
    double offset() const { return offset_; }

    // Ticks, sub-ticks and labels in rising code order, also for a scale
    // that runs downwards.
    void generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                  QVector<double> &ticks, QVector<double> *subTicks, QVector<QString> *tickLabels) override;

private:
    double gain_ = 1.0;
    double offset_ = 0.0;
};

} // namespace ui
