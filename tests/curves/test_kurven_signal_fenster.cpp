// The curve window's items for generated sections: a signal inserted where
// the user clicked in "Markieren" mode, in the toolbar's time base; the
// marked section repeated and scaled; refusals; nothing in direct help.
// Set VRX2_SCREENSHOT_DIR to get a picture of the inserted sine.

// The simulator and the model first: their headers use "slots" as a name,
// which Qt defines as a macro.
#include "curves/kurven_model.h"
#include "sim/simulator.h"

#include "curves/kurven_window.h"
#include "fenster_test.h"
#include "ui/help.h"

#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using curves::gKurvensatz;
using curves::Kurvenpunkt;
using curves::Punkte;

namespace {

using testsupport::kind;

class SignalFenster : public testsupport::FensterTest<curves::KurvenWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KurvenpanelInit));
    }

    QAction *aktion(const char *name) { return kind<QAction>(fenster.get(), name); }
    const Punkte &punkte() { return gKurvensatz.kurve().punkte; }

    // A curve as a file would bring it, shown whole.
    void kurve(Punkte p) {
        gKurvensatz.kurve().punkte = std::move(p);
        aktion("ZOOMGESAMT")->trigger();
    }

    // A left click on the graph at time x (ms), mid-height.
    void klicken(double x) {
        QCustomPlot *g = fenster->grafik();
        const QPoint p(static_cast<int>(std::lround(g->xAxis->coordToPixel(x))),
                       static_cast<int>(g->yAxis->coordToPixel(2048)));
        QTest::mousePress(g, Qt::LeftButton, {}, p);
        QTest::mouseRelease(g, Qt::LeftButton, {}, p);
    }
};

TEST_F(SignalFenster, ASineGoesWhereTheUserClicked) {
    auto *menu = kind<QMenu>(fenster.get(), "SIGNALEINFUEGEN");
    QStringList texte;
    for (QAction *a : menu->actions())
        texte << a->text();
    EXPECT_EQ(texte.join("|"), "Sinus ...|Dreieck ...|Rechteck ...|Rampe ...");
    EXPECT_EQ(menu->title(), QString::fromUtf8("Signal einfügen"));

    // One segment of 100 units of 10 ms from 0 to 2000, the closing point.
    kurve({{0, 100, 1}, {2000, 1, 1}});
    // The toolbar's time base "100ms", chosen with the keyboard.
    auto *zeitbasis = kind<QComboBox>(fenster.get(), "ZEITBASIS");
    zeitbasis->setFocus();
    QTest::keyClick(zeitbasis, Qt::Key_Home);
    QTest::keyClick(zeitbasis, Qt::Key_Down);
    ASSERT_EQ(fenster->zeitbasis(), 2);

    aktion("MARKIEREN")->trigger();
    klicken(600);
    ASSERT_TRUE(gKurvensatz.markierung.aktiv);
    const QString speicherVorher = kind<QLineEdit>(fenster.get(), "SPEICHERBEDARF")->text();

    // 2 s of 100 ms units, two periods of ten units, 2 V around 5 V.
    dialoge.fieldAnswers = {std::vector<double>{2.0, 2, 2.0, 5.0}};
    aktion("SIGNALSINUS")->trigger();
    ASSERT_EQ(dialoge.count("fields"), 1);
    EXPECT_EQ(dialoge.shown.back().title, "Sinus einfügen - Zeitbasis 100ms");
    EXPECT_TRUE(dialoge.messageTexts().empty());

    // Split at 600 ms; the sine starts there at 5 V in units of 100 ms and
    // the rest of the segment follows it.
    ASSERT_GT(punkte().size(), 5u);
    EXPECT_EQ(punkte()[0], (Kurvenpunkt{0, 60, 1}));
    EXPECT_EQ(punkte()[1].y, 2048);
    EXPECT_EQ(punkte()[1].zeitbasis, 2);
    EXPECT_EQ(punkte()[punkte().size() - 2], (Kurvenpunkt{1200, 40, 1}));
    EXPECT_EQ(curves::Kurvendauer(gKurvensatz.kurve()), 1010 + 2000);
    EXPECT_TRUE(aktion("RUECKGAENGIG")->isEnabled());
    EXPECT_NE(kind<QLineEdit>(fenster.get(), "SPEICHERBEDARF")->text(), speicherVorher) << "redrawn";
    if (const char *bilder = std::getenv("VRX2_SCREENSHOT_DIR")) {
        aktion("ZOOMGESAMT")->trigger();
        fenster->grab().save(QString("%1/kurven_signal.png").arg(bilder));
    }

    aktion("RUECKGAENGIG")->trigger();
    EXPECT_EQ(punkte(), (Punkte{{0, 100, 1}, {2000, 1, 1}}));
}

TEST_F(SignalFenster, TheMarkedSectionIsRepeatedAndScaled) {
    // 0 V and 10 V for 100 ms each, then 1000.
    kurve({{0, 10, 1}, {4095, 10, 1}, {1000, 1, 1}});
    aktion("ALLESMARKIEREN")->trigger();
    dialoge.fieldAnswers = {std::vector<double>{2}};
    aktion("WIEDERHOLEN")->trigger();
    EXPECT_EQ(dialoge.shown.back().title, "Markierung wiederholen");
    EXPECT_EQ(punkte(), (Punkte{{0, 10, 1}, {4095, 10, 1}, {0, 10, 1}, {4095, 10, 1}, {0, 10, 1}, {4095, 10, 1},
                                {1000, 1, 1}}));

    // Halved and raised by 1 V: 0 V -> 1 V, 10 V -> 6 V.
    dialoge.fieldAnswers = {std::vector<double>{0.5, 1.0}};
    aktion("SKALIEREN")->trigger();
    EXPECT_EQ(dialoge.shown.back().title, "Markierung skalieren/verschieben");
    EXPECT_EQ(dialoge.shown.back().text, "Faktor=1.000000;Verschiebung [V]=0.000000;");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(punkte()[static_cast<std::size_t>(i)].y, i % 2 ? 2457 : 410) << i;
    EXPECT_EQ(punkte().back().y, 1000);

    // Too many copies of the six marked points for the box's memory:
    // refused, nothing changed.
    const Punkte vorher = punkte();
    dialoge.fieldAnswers = {std::vector<double>{20000}};
    aktion("WIEDERHOLEN")->trigger();
    EXPECT_EQ(dialoge.shown.back().title, "Fehler");
    EXPECT_EQ(dialoge.shown.back().text.rfind("Die Wiederholungen brauchen 120000 Punkte", 0), 0u);
    EXPECT_EQ(punkte(), vorher);
}

TEST_F(SignalFenster, NothingWithoutAMarkOrInDirectHelp) {
    kurve({{0, 10, 1}, {4095, 1, 1}});
    aktion("WIEDERHOLEN")->trigger();
    aktion("SKALIEREN")->trigger();
    EXPECT_EQ(dialoge.messageTexts(),
              (std::vector<std::string>{"Es ist kein Abschnitt markiert.", "Es ist kein Abschnitt markiert."}));
    EXPECT_EQ(dialoge.count("fields"), 0);

    ui::setDirekthilfe(true);
    aktion("SIGNALRAMPE")->trigger();
    EXPECT_EQ(dialoge.count("fields"), 0);
    EXPECT_EQ(punkte().size(), 2u);
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
