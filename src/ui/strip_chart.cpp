#include "ui/strip_chart.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Points kept to scroll back through: at 0.2 s a sample more than two days,
// some 70 MB.
constexpr long kKeep = 1000000;
const QColor kColours[StripChart::kTraces] = {QColor(220, 0, 0), QColor(0, 150, 0), QColor(0, 0, 230),
                                              QColor(200, 130, 0)};

// Labels the point numbers of the X axis with the times the points were
// taken; tenths of a second where the ticks lie closer than a second.
class ZeitTicker : public QCPAxisTicker {
public:
    explicit ZeitTicker(const StripChart &chart) : chart_(chart) {}

protected:
    double getTickStep(const QCPRange &range) override {
        // Whole points only: a tick between two samples has no time.
        step_ = std::max(1.0, std::round(QCPAxisTicker::getTickStep(range)));
        return step_;
    }
    QString getTickLabel(double tick, const QLocale &, QChar, int) override {
        const long i = std::lround(tick);
        const QDateTime t = chart_.pointTime(i);
        if (!t.isValid() || std::fabs(tick - static_cast<double>(i)) > 1e-6)
            return {};
        // The time between two ticks, from the neighbour that exists.
        const auto schritt = static_cast<long>(step_);
        QDateTime nachbar = chart_.pointTime(i - schritt);
        if (!nachbar.isValid())
            nachbar = chart_.pointTime(i + schritt);
        const bool fein = nachbar.isValid() && std::abs(nachbar.msecsTo(t)) < 1000;
        return t.toString(fein ? "hh:mm:ss.z" : "hh:mm:ss");
    }

private:
    const StripChart &chart_;
    double step_ = 1;
};
} // namespace

QColor StripChart::farbe(int trace) {
    return kColours[std::clamp(trace, 0, kTraces - 1)];
}

StripChart::StripChart(QWidget *parent, const QString &objectName) : QCustomPlot(parent) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    for (int i = 0; i < kTraces; ++i) {
        QCPGraph *g = addGraph();
        // One pixel wide: a wider pen makes each replot of a full, noisy
        // screen stroke every vertex (seconds instead of milliseconds).
        g->setPen(QPen(kColours[i], 1));
        g->setName(QString("Eingang %1").arg(i + 1));
        g->setAdaptiveSampling(true);
    }
    yAxis->setRange(0, 100);
    yAxis->setLabel("%");
    xAxis->setTicker(QSharedPointer<ZeitTicker>::create(*this));
    xAxis->setLabel("Uhrzeit");
    setMinimumSize(120, 80);
    scroll();
}

void StripChart::plotPoints(const std::array<double, kTraces> &values) {
    const long keep = std::max<long>(kKeep, perScreen_);
    for (int i = 0; i < kTraces; ++i) {
        graph(i)->addData(static_cast<double>(count_), values[i]);
        graph(i)->data()->removeBefore(static_cast<double>(count_ - keep));
    }
    times_.push_back((clock_ ? clock_() : QDateTime::currentDateTime()).toMSecsSinceEpoch());
    while (static_cast<long>(times_.size()) > keep + 1)
        times_.pop_front();
    ++count_;
    scroll();
}

void StripChart::clearPoints() {
    for (int i = 0; i < kTraces; ++i)
        graph(i)->data()->clear();
    times_.clear();
    count_ = 0;
    follow_ = true;
    scroll();
}

QDateTime StripChart::pointTime(long index) const {
    const long erster = count_ - static_cast<long>(times_.size());
    if (index < erster || index >= count_)
        return {};
    return QDateTime::fromMSecsSinceEpoch(times_[static_cast<std::size_t>(index - erster)]);
}

void StripChart::setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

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

double StripChart::newest() const { return std::max<double>(count_ - 1, perScreen_ - 1); }

void StripChart::scroll() {
    const double erster = static_cast<double>(count_ - static_cast<long>(times_.size()));
    const double right = follow_ ? newest() : std::clamp(right_, std::min(newest(), erster + perScreen_ - 1), newest());
    right_ = right;
    xAxis->setRange(right - (perScreen_ - 1), right);
    replot(QCustomPlot::rpQueuedReplot);
}

void StripChart::scrollTo(double right) {
    follow_ = false;
    right_ = right;
    scroll();
    follow_ = right_ >= newest();
}

void StripChart::mousePressEvent(QMouseEvent *ev) {
    if (ev->button() == Qt::LeftButton) {
        dragX_ = qRound(ev->position().x());
        dragRight_ = right_;
    }
    QCustomPlot::mousePressEvent(ev);
}

void StripChart::mouseMoveEvent(QMouseEvent *ev) {
    if (dragX_ >= 0 && (ev->buttons() & Qt::LeftButton)) {
        // The points move with the mouse: dragging right shows older ones.
        const double proPixel = static_cast<double>(perScreen_) / std::max(1, plotAreaWidth());
        scrollTo(std::round(dragRight_ - (ev->position().x() - dragX_) * proPixel));
    }
    QCustomPlot::mouseMoveEvent(ev);
}

void StripChart::mouseReleaseEvent(QMouseEvent *ev) {
    if (ev->button() == Qt::LeftButton)
        dragX_ = -1;
    QCustomPlot::mouseReleaseEvent(ev);
}

void StripChart::wheelEvent(QWheelEvent *ev) {
    // A tenth of the screen per notch; turned away from the user, back in time.
    const double rasten = ev->angleDelta().y() / 120.0;
    if (rasten != 0) {
        scrollTo(std::round(right_ - rasten * std::max(1, perScreen_ / 10)));
        ev->accept();
        return;
    }
    QCustomPlot::wheelEvent(ev);
}

} // namespace ui
