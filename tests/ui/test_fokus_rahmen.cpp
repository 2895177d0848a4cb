// The focus frame shows on a widget while it has the keyboard, only then,
// and never takes a click, a wheel turn or a key away from it.

#include "ui/fokus_rahmen.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Counts what reaches it; paints itself plain white.
class Ziel : public QWidget {
  public:
    int klicks = 0, raeder = 0, tasten = 0;

  protected:
    void mousePressEvent(QMouseEvent *) override { ++klicks; }
    void wheelEvent(QWheelEvent *) override { ++raeder; }
    void keyPressEvent(QKeyEvent *) override { ++tasten; }
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};

} // namespace

class TestFokusRahmen : public QObject {
    Q_OBJECT

  private slots:
    void framesTheWidgetOnlyWhileItHasTheKeyboard() {
        QWidget fenster;
        auto *spalte = new QVBoxLayout(&fenster);
        auto *feld = new QLineEdit;
        auto *ziel = new Ziel;
        ziel->setFocusPolicy(Qt::StrongFocus);
        ziel->setMinimumSize(200, 120);
        spalte->addWidget(feld);
        spalte->addWidget(ziel);
        ui::FokusRahmenGeben(ziel);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QApplication::setActiveWindow(&fenster);
        auto *rahmen = ziel->findChild<QWidget *>("FOKUSRAHMEN");
        QVERIFY(rahmen);
        const QColor hervor = ziel->palette().color(QPalette::Highlight);
        auto randFarbe = [&] { return QColor(ziel->grab().toImage().pixel(0, ziel->height() / 2)); };

        feld->setFocus();
        QTRY_VERIFY(feld->hasFocus());
        QVERIFY(!rahmen->isVisible());
        QCOMPARE(randFarbe(), QColor(Qt::white));

        // A click gives the widget the keyboard and reaches it.
        QTest::mouseClick(ziel, Qt::LeftButton, {}, QPoint(100, 60));
        QTRY_VERIFY(ziel->hasFocus());
        QVERIFY(rahmen->isVisible());
        QCOMPARE(ziel->klicks, 1);
        QCOMPARE(randFarbe(), hervor);
        QCOMPARE(QColor(ziel->grab().toImage().pixel(100, 60)), QColor(Qt::white));
        QCOMPARE(rahmen->geometry(), ziel->rect());

        // Clicks on the frame itself, the wheel and keys all reach the widget.
        QTest::mouseClick(ziel, Qt::LeftButton, {}, QPoint(0, 60));
        QCOMPARE(ziel->klicks, 2);
        QCOMPARE(QApplication::widgetAt(ziel->mapToGlobal(QPoint(1, 60))), ziel);
        QWheelEvent rad(QPointF(1, 60), ziel->mapToGlobal(QPointF(1, 60)), {}, {0, 120}, Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(ziel, &rad);
        QCOMPARE(ziel->raeder, 1);
        QTest::keyClick(ziel, Qt::Key_Left);
        QCOMPARE(ziel->tasten, 1);

        // It follows the widget's size.
        fenster.resize(fenster.width() + 80, fenster.height() + 40);
        QTRY_COMPARE(rahmen->geometry(), ziel->rect());

        // Tab away: gone.
        feld->setFocus();
        QTRY_VERIFY(!rahmen->isVisible());
        QCOMPARE(randFarbe(), QColor(Qt::white));
    }
};

QTEST_MAIN(TestFokusRahmen)
#include "test_fokus_rahmen.moc"
