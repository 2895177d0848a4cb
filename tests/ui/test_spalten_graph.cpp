// A crowded one-pixel line drawn by pixel columns must light the same pixels
// as QCustomPlot's own line stroker: every column's top and bottom within a
// pixel, so no spike is lost and nothing is drawn that is not there.

#include "ui/spalten_graph.h"

#include <QApplication>
#include <QTest>

#include <QSet>

#include <cmath>
#include <cstdlib>

class TestSpaltenGraph : public QObject {
    Q_OBJECT

    // The line alone, black on white, 1-pixel cosmetic pen, no smoothing.
    static QImage zeichnen(bool spalten, const QVector<double> &x, const QVector<double> &y,
                           QCPGraph::LineStyle stil) {
        QCustomPlot plot;
        plot.resize(300, 200);
        plot.axisRect()->setAutoMargins(QCP::msNone);
        plot.axisRect()->setMargins(QMargins(10, 10, 10, 10));
        for (QCPAxis *a : {plot.xAxis, plot.yAxis}) {
            a->setVisible(false);
            a->grid()->setVisible(false);
        }
        QCPGraph *g = spalten ? new ui::SpaltenGraph(plot.xAxis, plot.yAxis) : plot.addGraph();
        g->setAdaptiveSampling(false);
        g->setAntialiased(false);
        QPen stift(Qt::black, 1.0);
        stift.setCosmetic(true);
        g->setPen(stift);
        g->setLineStyle(stil);
        g->setData(x, y, true);
        plot.xAxis->setRange(x.front() - 3.0, x.back() * 0.8);
        plot.yAxis->setRange(-10, 1010);
        plot.show();
        plot.replot();
        return plot.grab().toImage();
    }

    // Per column: first and last dark row, -1 when none.
    static std::vector<std::pair<int, int>> spalten(const QImage &b) {
        std::vector<std::pair<int, int>> r(static_cast<std::size_t>(b.width()), {-1, -1});
        for (int x = 0; x < b.width(); ++x)
            for (int y = 0; y < b.height(); ++y)
                if (qGray(b.pixel(x, y)) < 128) {
                    auto &s = r[static_cast<std::size_t>(x)];
                    if (s.first < 0)
                        s.first = y;
                    s.second = y;
                }
        return r;
    }

    // Three crowded lines (steps, lines, a see-through line) and markers on
    // one plot. With `einzeln`, an item that draws nothing stands between
    // the graphs in the layer, so each graph puts its own canvas down.
    static QImage mehrere(bool einzeln) {
        QCustomPlot plot;
        plot.resize(300, 200);
        plot.axisRect()->setAutoMargins(QCP::msNone);
        plot.axisRect()->setMargins(QMargins(10, 10, 10, 10));
        for (QCPAxis *a : {plot.xAxis, plot.yAxis})
            a->setVisible(false);
        QVector<double> x, y1, y2;
        for (int i = 0; i < 2000; ++i) {
            x << i;
            y1 << (i * 2654435761u >> 9) % 1000;
            y2 << 500 + 400 * std::sin(i / 40.0) + (i % 7) * 10;
        }
        auto graph = [&](const QVector<double> &y, const QColor &farbe, QCPGraph::LineStyle stil) {
            if (einzeln) {
                auto *trenner = new QCPItemLine(&plot);
                trenner->setPen(Qt::NoPen);
            }
            auto *g = new ui::SpaltenGraph(plot.xAxis, plot.yAxis);
            g->setAdaptiveSampling(false);
            g->setAntialiased(false);
            QPen stift(farbe, 1.0);
            stift.setCosmetic(true);
            g->setPen(stift);
            g->setLineStyle(stil);
            g->setData(x, y, true);
            return g;
        };
        graph(y1, Qt::blue, QCPGraph::lsStepLeft);
        graph(y2, Qt::red, QCPGraph::lsLine);
        graph(y1, QColor(0, 160, 0, 120), QCPGraph::lsLine);
        graph(y2, Qt::darkCyan, QCPGraph::lsStepLeft);
        QCPGraph *punkte = graph(y2, Qt::black, QCPGraph::lsNone);
        punkte->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
        punkte->setScatterSkip(40);
        plot.xAxis->setRange(-3, 1900);
        plot.yAxis->setRange(-10, 1010);
        plot.show();
        plot.replot();
        return plot.grab().toImage();
    }

  private slots:
    void graphsSharingACanvasGiveThePictureOfDrawingThemOneByOne() {
        const QImage geteilt = mehrere(false), einzeln = mehrere(true);
        QCOMPARE(geteilt.size(), einzeln.size());
        int anders = 0;
        for (int y = 0; y < geteilt.height(); ++y)
            for (int x = 0; x < geteilt.width(); ++x)
                anders += geteilt.pixel(x, y) != einzeln.pixel(x, y);
        QCOMPARE(anders, 0);
        // Each line's colour is there: the picture is not empty or one line.
        QSet<QRgb> farben;
        for (int y = 0; y < geteilt.height(); ++y)
            for (int x = 0; x < geteilt.width(); ++x)
                farben.insert(geteilt.pixel(x, y));
        for (const QColor f : {QColor(Qt::blue), QColor(Qt::red), QColor(Qt::darkCyan), QColor(Qt::black)})
            QVERIFY2(farben.contains(f.rgb()), qPrintable(f.name()));
    }


    void crowdedLinesLightTheSamePixels_data() {
        QTest::addColumn<int>("stil");
        QTest::newRow("lines") << static_cast<int>(QCPGraph::lsLine);
        QTest::newRow("steps") << static_cast<int>(QCPGraph::lsStepLeft);
    }

    void crowdedLinesLightTheSamePixels() {
        QFETCH(int, stil);
        // 3000 points over some 280 columns jumping about, a slow ramp with
        // one single-point spike, and a few long shallow and steep segments.
        QVector<double> x, y;
        for (int i = 0; i < 3000; ++i) {
            x << i;
            y << (i < 1000 ? (i * 2654435761u >> 7) % 1000 : i < 2000 ? 300 + (i - 1000) / 10.0 : 0.0);
        }
        y[1500] = 1000.0;
        for (int i = 2000; i < 3000; i += 250)
            y[i] = i % 500 ? 900.0 : 100.0;
        const auto art = static_cast<QCPGraph::LineStyle>(stil);
        const auto eigen = spalten(zeichnen(false, x, y, art));
        const auto neu = spalten(zeichnen(true, x, y, art));
        // Where a run of rows sits right on a column border the two may put
        // it into neighbouring columns: each column must lie within what the
        // other drew in it and its neighbours.
        auto innerhalb = [](const auto &a, const auto &b, std::size_t c) {
            if (a[c].first < 0)
                return true;
            int von = 1 << 20, bis = -1;
            for (std::size_t n = c > 0 ? c - 1 : 0; n <= std::min(c + 1, b.size() - 1); ++n)
                if (b[n].first >= 0) {
                    von = std::min(von, b[n].first);
                    bis = std::max(bis, b[n].second);
                }
            return a[c].first >= von - 1 && a[c].second <= bis + 1;
        };
        int abweichend = 0;
        for (std::size_t c = 0; c < eigen.size(); ++c)
            if (!innerhalb(neu, eigen, c) || !innerhalb(eigen, neu, c)) {
                ++abweichend;
                if (std::getenv("VRX2_SPALTEN_ZEIGEN"))
                    qInfo("col %d: own %d..%d, columns %d..%d", int(c), eigen[c].first, eigen[c].second,
                          neu[c].first, neu[c].second);
            }
        QCOMPARE(abweichend, 0);
        // The spike reaches the top of the plot area in both.
        int oben = 1000;
        for (auto [a, b] : neu)
            if (a >= 0)
                oben = std::min(oben, a);
        QVERIFY(oben <= 11);
    }
};

QTEST_MAIN(TestSpaltenGraph)
#include "test_spalten_graph.moc"
