#include "ui/skalen_ticker.h"

#include <algorithm>
#include <cmath>

namespace ui {

void SkalenTicker::generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                            QVector<double> &ticks, QVector<double> *subTicks, QVector<QString> *tickLabels) {
    if (gain_ == 0.0 || !std::isfinite(gain_) || !std::isfinite(offset_)) {
        QCPAxisTicker::generate(range, locale, formatChar, precision, ticks, subTicks, tickLabels);
        return;
    }
    // Ticks and labels are made on the scale, where round values are exact,
    // and only the positions go back to codes.
    QCPRange skala(offset_ + gain_ * range.lower, offset_ + gain_ * range.upper);
    skala.normalize();
    QCPAxisTicker::generate(skala, locale, formatChar, precision, ticks, subTicks, tickLabels);
    auto zuCodes = [this](QVector<double> &v) {
        for (double &t : v)
            t = (t - offset_) / gain_;
    };
    zuCodes(ticks);
    if (subTicks)
        zuCodes(*subTicks);
    // A scale that runs downwards gives the codes in falling order.
    if (gain_ < 0.0) {
        std::reverse(ticks.begin(), ticks.end());
        if (tickLabels)
            std::reverse(tickLabels->begin(), tickLabels->end());
        if (subTicks)
            std::reverse(subTicks->begin(), subTicks->end());
    }
}

} // namespace ui
