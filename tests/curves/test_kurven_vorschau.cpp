// The output preview as a user meets it: what it says, the steps and the
// rest state in its graph, and the wheel and a drag moving its view.

#include "curves/kurven_vorschau.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

class TestKurvenVorschau : public QObject {
    Q_OBJECT

    static QPoint beiKey(QCustomPlot *g, double x) {
        return QPoint(static_cast<int>(std::lround(g->xAxis->coordToPixel(x))), g->axisRect()->center().y());
    }

  private slots:
    void showsThePassesAndTheRestStateAndZoomsAboutTheMouse() {
        curves::Kurve k;
        k.punkte = {{0, 10, 1}, {4095, 10, 1}}; // 200 ms a pass, 10 ms steps
        k.zyklen = 2;
        k.ruhezustand = 2048;
        curves::KurvenVorschau v;
        v.show();
        // 0..10 V over the codes.
        v.zeigen(k, 2, 10.0 / 4095, 0.0, "V");
        QCOMPARE(v.windowTitle(), QString::fromUtf8("Ausgabe-Vorschau - Kurve 2"));
        QVERIFY2(v.beschreibung()->text().contains(QString::fromUtf8("2 Durchläufe von je 200.0 ms")),
                 qPrintable(v.beschreibung()->text()));
        QVERIFY(v.beschreibung()->text().contains("Ruhezustand 5.001 V"));
        // 400 ms of passes and 40 ms of rest.
        QCOMPARE(v.sicht(), (ui::Ausschnitt{0, 439}));
        const auto daten = v.grafik()->graph(0)->data();
        QCOMPARE(daten->at(0)->value, 0.0);
        QCOMPARE((daten->constEnd() - 1)->value, 2048.0);
        // Rising in steps of 10 ms: 0, 410, 819, ... and back from 4095 in the second segment.
        bool gesehen = false;
        for (auto it = daten->constBegin(); it != daten->constEnd(); ++it)
            gesehen |= it->key == 10.0 && it->value == 410.0;
        QVERIFY(gesehen);

        // One notch towards the screen at 300 ms: 300 stays under the mouse.
        v.grafik()->replot();
        const QPoint p = beiKey(v.grafik(), 300);
        QWheelEvent rad(p, v.grafik()->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(v.grafik(), &rad);
        const ui::Ausschnitt s = v.sicht();
        QVERIFY2(s.bis - s.von + 1 < 300 && s.von > 0, qPrintable(QString("%1 %2").arg(s.von).arg(s.bis)));
        QVERIFY(std::abs(v.grafik()->xAxis->pixelToCoord(p.x()) - 300) < 2.0);

        // A middle-button drag to the right shows earlier times.
        QTest::mousePress(v.grafik(), Qt::MiddleButton, {}, p);
        QTest::mouseRelease(v.grafik(), Qt::MiddleButton, {}, p + QPoint(50, 0));
        QVERIFY(v.sicht().von < s.von);
    }

    void endlessCurveShowsSomePassesAndNoRest() {
        curves::Kurve k;
        k.punkte = {{100, 5, 1}, {200, 5, 1}};
        k.zyklen = 0;
        curves::KurvenVorschau v;
        v.show();
        v.zeigen(k, 1, 1.0, 0.0, "Code");
        QVERIFY(v.beschreibung()->text().contains("fortlaufend"));
        QCOMPARE(v.sicht(), (ui::Ausschnitt{0, 299}));
        const auto daten = v.grafik()->graph(0)->data();
        QCOMPARE((daten->constEnd() - 1)->value, 100.0);
    }
};

QTEST_MAIN(TestKurvenVorschau)
#include "test_kurven_vorschau.moc"
