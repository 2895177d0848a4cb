#pragma once
// A strip chart of four traces over QCustomPlot: one point per trace per
// call, the X axis scrolling so that the newest pointsPerScreen points fill
// the width. Each point is stamped with the time it was plotted; the X axis
// is labelled with these times ("Uhrzeit"). Dragging with the left button or
// turning the wheel scrolls back through the points kept since the start
// (the last million); the view then stays put while new points arrive,
// until it is scrolled to the newest point again.

#include <qcustomplot.h>

#include <QDateTime>

#include <array>
#include <deque>
#include <functional>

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

    // The time of point `index` (0 = the first since the start), or an
    // invalid QDateTime when the point is no longer kept.
    QDateTime pointTime(long index) const;
    // Where the time stamps come from (default: the local clock); for tests.
    void setClock(std::function<QDateTime()> clock);

    // Puts the view's right edge at point `right`, within the kept points;
    // at the newest point the view follows new points again.
    void scrollTo(double right);
    bool followsNewest() const { return follow_; }

protected:
    void mousePressEvent(QMouseEvent *ev) override;
    void mouseMoveEvent(QMouseEvent *ev) override;
    void mouseReleaseEvent(QMouseEvent *ev) override;
    void wheelEvent(QWheelEvent *ev) override;

private:
    void scroll();
    double newest() const;
    long count_ = 0;
    int perScreen_ = 100;
    bool follow_ = true;
    double right_ = 0;      // the view's right edge while scrolled back
    int dragX_ = -1;        // pixel where a drag started, -1: none
    double dragRight_ = 0;  // the right edge when it started
    std::deque<qint64> times_; // ms since the epoch, of the kept points
    std::function<QDateTime()> clock_;
};

} // namespace ui
