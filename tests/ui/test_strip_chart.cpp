// The strip chart's time axis and scrolling back with the mouse. Set
// VRX2_SCREENSHOT_DIR to get a picture of the axis.

#include "ui/strip_chart.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>

class TestStripChart : public QObject {
    Q_OBJECT

    // A chart whose points are taken `schrittMs` apart from 12:00:00.
    static void uhrStellen(ui::StripChart &c, qint64 schrittMs) {
        auto t = std::make_shared<QDateTime>(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)));
        c.setClock([t, schrittMs] {
            const QDateTime jetzt = *t;
            *t = t->addMSecs(schrittMs);
            return jetzt;
        });
    }

    // 600 x 300 pixels, n points per screen and n points taken.
    static void fuellen(ui::StripChart &c, qint64 schrittMs, int proSchirm, int n) {
        c.resize(600, 300);
        uhrStellen(c, schrittMs);
        c.setPointsPerScreen(proSchirm);
        for (int i = 0; i < n; ++i)
            c.plotPoints({1, 2, 3, 4});
    }

    static QStringList beschriftung(ui::StripChart &c) {
        c.replot();
        QStringList l;
        for (const QString &s : c.xAxis->tickVectorLabels())
            if (!s.isEmpty())
                l << s;
        return l;
    }

    static void ziehen(ui::StripChart &c, int vonX, int nachX) {
        const int y = c.axisRect()->center().y();
        QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(vonX, y));
        QMouseEvent zug(QEvent::MouseMove, QPointF(nachX, y), c.mapToGlobal(QPointF(nachX, y)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&c, &zug);
        QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(nachX, y));
    }

  private slots:
    void dieAchseZeigtDieUhrzeitDerPunkte() {
        ui::StripChart c;
        fuellen(c, 1000, 20, 30);
        QCOMPARE(c.xAxis->label(), QString("Uhrzeit"));
        QCOMPARE(c.pointTime(0).time(), QTime(12, 0, 0));
        QCOMPARE(c.pointTime(29).time(), QTime(12, 0, 29));
        QVERIFY(!c.pointTime(30).isValid());
        // Points 10..29 are shown: their times, in order, whole seconds.
        const QStringList l = beschriftung(c);
        QVERIFY2(l.size() >= 3, qPrintable(l.join(' ')));
        for (const QString &s : l) {
            const QTime t = QTime::fromString(s, "hh:mm:ss");
            QVERIFY2(t.isValid() && t >= QTime(12, 0, 10) && t <= QTime(12, 0, 29), qPrintable(s));
        }
        QVERIFY(QTime::fromString(l.first(), "hh:mm:ss") < QTime::fromString(l.last(), "hh:mm:ss"));
        if (const char *bilder = std::getenv("VRX2_SCREENSHOT_DIR"))
            c.grab().save(QString("%1/strip_chart.png").arg(bilder));

        // Samples 0.2 s apart, ticks closer than a second: the labels carry
        // tenths.
        ui::StripChart fein;
        fuellen(fein, 200, 10, 10);
        const QStringList z = beschriftung(fein);
        QVERIFY2(!z.isEmpty() && z.first().contains('.'), qPrintable(z.join(' ')));
        QVERIFY(QTime::fromString(z.last(), "hh:mm:ss.z").isValid());
    }

    void zurueckblaettern() {
        ui::StripChart c;
        c.resize(600, 300);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.setPointsPerScreen(100);
        for (int i = 0; i < 1000; ++i)
            c.plotPoints({1, 2, 3, 4});
        QCOMPARE(c.xAxis->range().upper, 999.0);

        // Dragged to the right by half the plot area: 50 points back.
        const int breite = c.plotAreaWidth();
        const int links = c.axisRect()->left();
        ziehen(c, links + breite / 4, links + breite / 4 + breite / 2);
        QVERIFY(!c.followsNewest());
        QVERIFY2(std::fabs(c.xAxis->range().upper - 949) <= 1, qPrintable(QString::number(c.xAxis->range().upper)));
        // New points leave the view where it is.
        const double rechts = c.xAxis->range().upper;
        c.plotPoints({1, 2, 3, 4});
        QCOMPARE(c.xAxis->range().upper, rechts);

        // Two notches of the wheel away from the user: 20 points further back.
        QWheelEvent rad(QPointF(links + 10, 50), c.mapToGlobal(QPointF(links + 10, 50)), QPoint(), QPoint(0, 240),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&c, &rad);
        QCOMPARE(c.xAxis->range().upper, rechts - 20);

        // Never before the first point; back at the newest it follows again.
        c.scrollTo(-500);
        QCOMPARE(c.xAxis->range().lower, 0.0);
        c.scrollTo(995);
        QVERIFY(!c.followsNewest());
        ziehen(c, links + breite / 2, links + breite / 2 - breite / 10);
        QVERIFY(c.followsNewest());
        c.plotPoints({1, 2, 3, 4});
        QCOMPARE(c.xAxis->range().upper, 1001.0);
    }
};

QTEST_MAIN(TestStripChart)
#include "test_strip_chart.moc"
