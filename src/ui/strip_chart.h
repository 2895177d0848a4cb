#pragma once
// A strip chart of four traces over QCustomPlot: one point per trace per
// call, the X axis scrolling so that the newest pointsPerScreen points fill
// the width.

#include <qcustomplot.h>

#include <array>

namespace ui {

class StripChart : public QCustomPlot {
    Q_OBJECT
public:
    static constexpr int kTraces = 4;

    explicit StripChart(QWidget *parent = nullptr, const QString &objectName = {});

    // The colour of trace 0..3 (other graphs of the inputs use it too).
    static QColor farbe(int trace);

    void plotPoints(const std::array<double, kTraces> &values);
    void clearPoints();
    long pointCount() const { return count_; }

    void setPointsPerScreen(int n);
    int pointsPerScreen() const { return perScreen_; }
    void setTraceVisible(int trace, bool visible);
    bool traceVisible(int trace) const;
    void setYMax(double max);
    double yMax() const;
    // Width of the plot area in pixels.
    int plotAreaWidth() const;

private:
    void scroll();
    long count_ = 0;
    int perScreen_ = 100;
};

} // namespace ui
