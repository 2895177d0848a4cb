// The editors' scroll bar keeps the style's pictures of its groove and
// handle: whatever the bar shows must be exactly what the style's own bar
// shows in the same state, as the handle moves, grows and shrinks, is
// pressed, and as the bar is resized or switched off.

#include "ui/rollbalken.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <functional>

class TestRollbalken : public QObject {
    Q_OBJECT

  private slots:
    // A stock QScrollBar and the bar from ui::NeuerRollbalken get the same steps, and the two are
    // compared pixel by pixel after each step.
    void showsWhatTheStylesOwnBarShowsInEveryState() {
        // Under any other style the test is skipped, not failed.
        if (QApplication::style()->name() != QLatin1String("fusion"))
            QSKIP("the bar keeps pictures only under the Fusion style");
        QWidget fenster;
        auto *reihe = new QHBoxLayout(&fenster);
        auto *eigen = new QScrollBar(Qt::Horizontal);
        QScrollBar *neu = ui::NeuerRollbalken(Qt::Horizontal, nullptr);
        reihe->addWidget(eigen);
        reihe->addWidget(neu);
        fenster.resize(1000, 40);
        fenster.show();
        // grab() only paints real content once the window has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        struct Schritt {
            const char *was;
            std::function<void(QScrollBar *)> tun;
        };
        // The steps run in this order and each builds on the state left by the ones before, so
        // reordering them changes what is tested.
        const std::vector<Schritt> schritte{
            {"start", [](QScrollBar *b) { b->setRange(0, 100); b->setPageStep(200); b->setValue(0); }},
            {"moved", [](QScrollBar *b) { b->setValue(40); }},
            {"moved back", [](QScrollBar *b) { b->setValue(0); }},
            {"moved to the end", [](QScrollBar *b) { b->setValue(100); }},
            {"handle shorter", [](QScrollBar *b) { b->setPageStep(20); }},
            {"shorter, moved", [](QScrollBar *b) { b->setValue(60); }},
            {"handle pressed", [](QScrollBar *b) { b->setSliderDown(true); }},
            {"pressed, moved", [](QScrollBar *b) { b->setSliderPosition(30); }},
            {"released", [](QScrollBar *b) { b->setSliderDown(false); }},
            {"whole range", [](QScrollBar *b) { b->setPageStep(10000); }},
            {"switched off", [](QScrollBar *b) { b->setEnabled(false); }},
            {"switched on", [](QScrollBar *b) { b->setEnabled(true); b->setPageStep(50); b->setValue(80); }},
            {"narrower", [](QScrollBar *b) { b->setFixedWidth(300); }},
            {"narrower, moved", [](QScrollBar *b) { b->setValue(10); }},
        };
        for (const Schritt &s : schritte) {
            // The same step is applied to both bars, then pending layout and paint events are
            // processed before either bar is grabbed.
            s.tun(eigen);
            s.tun(neu);
            QApplication::processEvents();
            // Equal sizes first, so an unequal picture cannot come merely from a different width.
            QCOMPARE(neu->size(), eigen->size());
            const QImage a = eigen->grab().toImage(), b = neu->grab().toImage();
            // QImage equality is exact to the pixel, and the name of the step is the failure
            // message.
            QVERIFY2(a == b, s.was);
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn.
QTEST_MAIN(TestRollbalken)
#include "test_rollbalken.moc"
