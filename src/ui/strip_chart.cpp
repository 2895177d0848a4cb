#include "ui/strip_chart.h"

#include <algorithm>

namespace ui {

namespace {
// Points kept beyond the visible ones: the largest screen the zoom offers.
constexpr int kKeep = 10000;
const QColor kColours[StripChart::kTraces] = {QColor(220, 0, 0), QColor(0, 150, 0), QColor(0, 0, 230),
                                              QColor(200, 130, 0)};
} // namespace

QColor StripChart::farbe(int trace) {
    return kColours[std::clamp(trace, 0, kTraces - 1)];
}

StripChart::StripChart(QWidget *parent, const QString &objectName) : QCustomPlot(parent) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    for (int i = 0; i < kTraces; ++i) {
        QCPGraph *g = addGraph();
        g->setPen(QPen(kColours[i], 1.5));
        g->setName(QString("Eingang %1").arg(i + 1));
        g->setAdaptiveSampling(true);
    }
    yAxis->setRange(0, 100);
    yAxis->setLabel("%");
    xAxis->setTickLabels(false);
    setMinimumSize(120, 80);
    scroll();
}

void StripChart::plotPoints(const std::array<double, kTraces> &values) {
    for (int i = 0; i < kTraces; ++i) {
        graph(i)->addData(static_cast<double>(count_), values[i]);
        graph(i)->data()->removeBefore(static_cast<double>(count_ - std::max(kKeep, perScreen_)));
    }
    ++count_;
    scroll();
}

void StripChart::clearPoints() {
    for (int i = 0; i < kTraces; ++i)
        graph(i)->data()->clear();
    count_ = 0;
    scroll();
}

void StripChart::setPointsPerScreen(int n) {
    perScreen_ = std::max(1, n);
    scroll();
}

void StripChart::setTraceVisible(int trace, bool visible) {
    if (trace < 0 || trace >= kTraces)
        return;
    graph(trace)->setVisible(visible);
    replot(QCustomPlot::rpQueuedReplot);
}

bool StripChart::traceVisible(int trace) const {
    return trace >= 0 && trace < kTraces && graph(trace)->visible();
}

void StripChart::setYMax(double max) {
    yAxis->setRange(0, max);
    replot(QCustomPlot::rpQueuedReplot);
}

double StripChart::yMax() const { return yAxis->range().upper; }

int StripChart::plotAreaWidth() const { return axisRect()->width(); }

void StripChart::scroll() {
    double right = std::max<double>(count_ - 1, perScreen_ - 1);
    xAxis->setRange(right - (perScreen_ - 1), right);
    replot(QCustomPlot::rpQueuedReplot);
}

} // namespace ui
