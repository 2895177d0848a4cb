// Wheel zoom about the mouse, dragging the view and following the mouse in
// an overview: the arithmetic on whole keys as a table, and the events as a
// person makes them on a real plot.

#include "ui/grafik_navigation.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

class TestGrafikNavigation : public QObject {
    Q_OBJECT

    static void rad(QWidget *w, QPoint p, int winkel, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWheelEvent ev(p, w->mapToGlobal(p), QPoint(), QPoint(0, winkel), Qt::NoButton, mod, Qt::NoScrollPhase,
                       false);
        QApplication::sendEvent(w, &ev);
    }

    struct Plot {
        QCustomPlot plot;
        Plot() {
            plot.resize(600, 300);
            plot.xAxis->setRange(0, 999);
            plot.show();
            plot.replot();
        }
        QPoint beiKey(double x) const {
            return QPoint(static_cast<int>(std::lround(plot.xAxis->coordToPixel(x))),
                          plot.axisRect()->center().y());
        }
    };

  private slots:
    void zoomAboutAPointKeepsItInPlace_data() {
        QTest::addColumn<double>("von");
        QTest::addColumn<double>("bis");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<double>("ende");
        QTest::addColumn<double>("erwVon");
        QTest::addColumn<double>("erwBis");
        // 1000 keys, zoomed in about the middle: 667 keys, x=500 stays in the middle.
        QTest::newRow("in about the middle") << 0.0 << 999.0 << 500.0 << 1 / 1.5 << 999.0 << 167.0 << 833.0;
        // About the left edge: the left edge stays.
        QTest::newRow("in about the left edge") << 0.0 << 999.0 << 0.0 << 1 / 1.5 << 999.0 << 0.0 << 666.0;
        // About a quarter: the key keeps a quarter of the span on its left.
        QTest::newRow("in about a quarter") << 200.0 << 599.0 << 300.0 << 0.5 << 999.0 << 250.0 << 449.0;
        // Out beyond the whole range: the whole range.
        QTest::newRow("out to the whole") << 100.0 << 899.0 << 850.0 << 1.5 << 999.0 << 0.0 << 999.0;
        // Out near the right end: stopped at the end, span grows.
        QTest::newRow("out at the right end") << 800.0 << 999.0 << 990.0 << 1.5 << 999.0 << 700.0 << 999.0;
        // In to below the least span: the least span.
        QTest::newRow("in to the least span") << 10.0 << 11.0 << 10.0 << 0.1 << 999.0 << 10.0 << 10.0;
        QTest::newRow("least span of five") << 10.0 << 19.0 << 15.0 << 0.1 << 999.0 << 13.0 << 17.0;
        // A mouse beside the view counts as its edge.
        QTest::newRow("x left of the view") << 100.0 << 199.0 << 0.0 << 0.5 << 999.0 << 100.0 << 149.0;
    }
    void zoomAboutAPointKeepsItInPlace() {
        QFETCH(double, von);
        QFETCH(double, bis);
        QFETCH(double, x);
        QFETCH(double, faktor);
        QFETCH(double, ende);
        QFETCH(double, erwVon);
        QFETCH(double, erwBis);
        const double least = QByteArray(QTest::currentDataTag()) == "least span of five" ? 5.0 : 1.0;
        const ui::Ausschnitt r = ui::UmPunktZoomen({von, bis}, x, faktor, ende, least);
        QCOMPARE(r.von, erwVon);
        QCOMPARE(r.bis, erwBis);
    }

    void movingAndCentringStayInsideTheRange() {
        QCOMPARE(ui::Verschoben({100, 199}, 50.4, 999), (ui::Ausschnitt{150, 249}));
        QCOMPARE(ui::Verschoben({100, 199}, -500, 999), (ui::Ausschnitt{0, 99}));
        QCOMPARE(ui::Verschoben({100, 199}, 5000, 999), (ui::Ausschnitt{900, 999}));
        QCOMPARE(ui::Zentriert({100, 199}, 500, 999), (ui::Ausschnitt{450, 549}));
        QCOMPARE(ui::Zentriert({100, 199}, 10, 999), (ui::Ausschnitt{0, 99}));
        QCOMPARE(ui::Zentriert({100, 199}, 990, 999), (ui::Ausschnitt{900, 999}));
        // A span wider than the range is the whole range.
        QCOMPARE(ui::Verschoben({0, 2000}, 10, 999), (ui::Ausschnitt{0, 999}));
    }

    void wheelNotchesReachTheWindowWithTheKeyUnderTheMouse() {
        Plot p;
        ui::GrafikNavigation nav(&p.plot);
        double x = -1;
        int summe = 0, aufrufe = 0;
        nav.rad = [&](double k, int r) {
            x = k;
            summe += r;
            ++aufrufe;
        };
        rad(&p.plot, p.beiKey(250), 120);
        QCOMPARE(aufrufe, 1);
        QCOMPARE(summe, 1);
        QVERIFY(std::abs(x - 250) < 2.0);
        rad(&p.plot, p.beiKey(700), -240);
        QCOMPARE(summe, -1);
        QVERIFY(std::abs(x - 700) < 2.0);
        // A touchpad's small steps add up to a notch.
        for (int i = 0; i < 3; ++i)
            rad(&p.plot, p.beiKey(700), 40);
        QCOMPARE(aufrufe, 3);
        QCOMPARE(summe, 0);
        // Over the axis labels, outside the plot area: nothing.
        rad(&p.plot, QPoint(p.plot.axisRect()->center().x(), p.plot.height() - 3), 120);
        QCOMPARE(aufrufe, 3);
    }

    void middleDragMovesTheViewWithTheMouse() {
        Plot p;
        ui::GrafikNavigation nav(&p.plot);
        int begonnen = 0;
        double delta = 0;
        nav.ziehenBeginnt = [&] { ++begonnen; };
        nav.ziehen = [&](double d) { delta = d; };
        const QPoint a = p.beiKey(500);
        QTest::mousePress(&p.plot, Qt::MiddleButton, {}, a);
        QCOMPARE(begonnen, 1);
        // The picture follows the mouse: dragging right by 100 keys' worth
        // shows 100 keys further left.
        QMouseEvent bewegt(QEvent::MouseMove, p.beiKey(600), p.plot.mapToGlobal(p.beiKey(600)), Qt::NoButton,
                           Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(&p.plot, &bewegt);
        QVERIFY2(std::abs(delta + 100) < 2.0, qPrintable(QString::number(delta)));
        QTest::mouseRelease(&p.plot, Qt::MiddleButton, {}, p.beiKey(450));
        QVERIFY2(std::abs(delta - 50) < 2.0, qPrintable(QString::number(delta)));
        // Ctrl with the left button does the same and is not a graph event.
        bool gesehen = false;
        connect(&p.plot, &QCustomPlot::mousePress, &p.plot, [&] { gesehen = true; });
        QTest::mousePress(&p.plot, Qt::LeftButton, Qt::ControlModifier, a);
        QCOMPARE(begonnen, 2);
        QVERIFY(!gesehen);
        QTest::mouseRelease(&p.plot, Qt::LeftButton, Qt::ControlModifier, a);
        // A plain left press is the window's own.
        QTest::mousePress(&p.plot, Qt::LeftButton, {}, a);
        QVERIFY(gesehen);
        QCOMPARE(begonnen, 2);
    }

    void overviewFollowsThePressedMouse() {
        Plot p;
        ui::GrafikNavigation nav(&p.plot);
        std::vector<double> mitten;
        nav.klick = [&](double x) { mitten.push_back(x); };
        QTest::mousePress(&p.plot, Qt::LeftButton, {}, p.beiKey(300));
        QMouseEvent bewegt(QEvent::MouseMove, p.beiKey(400), p.plot.mapToGlobal(p.beiKey(400)), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p.plot, &bewegt);
        QTest::mouseRelease(&p.plot, Qt::LeftButton, {}, p.beiKey(400));
        QCOMPARE(mitten.size(), std::size_t{2});
        QVERIFY(std::abs(mitten[0] - 300) < 2.0 && std::abs(mitten[1] - 400) < 2.0);
        // Switched off (direct help): the events pass untouched.
        nav.aktiv = [] { return false; };
        QTest::mouseClick(&p.plot, Qt::LeftButton, {}, p.beiKey(500));
        QCOMPARE(mitten.size(), std::size_t{2});
    }
};

QTEST_MAIN(TestGrafikNavigation)
#include "test_grafik_navigation.moc"
