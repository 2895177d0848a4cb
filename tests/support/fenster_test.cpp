/*
 * Helpers for the window tests: a timer that hands the next modal dialog to a callback, mapping
 * from plot coordinates to pixels, points just outside a plot's axis rect, key-by-key typing that
 * also sends non-ASCII characters, and a test main that picks the platform before the QApplication
 * exists.
 */
#include "fenster_test.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace testsupport {

void imNaechstenDialog(QObject *owner, const std::function<void(QWidget *dialog)> &f) {
    // Polled: the dialog's exec() runs its own event loop only after the call
    // that opens it.
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        // Stopping comes before f, so a dialog still open on the next tick is not handed over
        // twice; deleteLater defers the deletion because this lambda runs inside the timer's own
        // signal.
        timer->stop();
        timer->deleteLater();
        f(d);
    });
    timer->start(10);
}

QPoint pixelIn(QCustomPlot *plot, double x, double y) {
    // The replot updates the axis ranges and layout that coordToPixel reads; its double result is
    // truncated to int.
    plot->replot();
    return {static_cast<int>(plot->xAxis->coordToPixel(x)), static_cast<int>(plot->yAxis->coordToPixel(y))};
}

std::vector<QPoint> nebenDemPlotbereich(QCustomPlot *plot) {
    const QRect r = plot->axisRect()->rect();
    const QPoint mitte = r.center();
    // The first two points are 12 and 40 px left of the axis rect at mid-height; the other two are
    // 12 and 30 px below it at mid-width.
    return {{r.left() - 12, mitte.y()}, {r.left() - 40, mitte.y()}, {mitte.x(), r.bottom() + 12},
            {mitte.x(), r.bottom() + 30}};
}

void tippen(QWidget *w, const QString &text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

int fensterTestsAusfuehren(int argc, char **argv) {
    // This must happen before QApplication is constructed, because the platform plugin is chosen
    // there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
