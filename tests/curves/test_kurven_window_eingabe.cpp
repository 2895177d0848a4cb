// The curve window as a user meets it with mouse and keyboard: only the plot
// area takes graph clicks, the point and segment dialogs open beside the
// mouse, a typed Y raster stays with its curve, a reloaded file is shown
// whole, and the comment box holds what the curve file can.

// The simulator and the model first: their headers use "slots" as a name,
// which Qt defines as a macro.
#include "curves/kurven_model.h"
#include "sim/simulator.h"

#include "base/text1252.h"
#include "curves/kurven_window.h"
#include "fenster_test.h"
#include "scripted_dialogs.h"
#include "ui/number_field.h"
#include "ui/qt_dialogs.h"

#include <qcustomplot.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using curves::gKurvensatz;
using curves::Grafikmodus;

namespace {

using testsupport::kind;

class KurvenEingabe : public testsupport::FensterTest<curves::KurvenWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KurvenpanelInit));
        grafik = fenster->grafik();
    }

    QAction *aktion(const char *name) { return kind<QAction>(fenster.get(), name); }

    // The pixel of (ms, code) in the main graph.
    QPoint pixel(double x, double y) { return testsupport::pixelIn(grafik, x, y); }

    void mausKlick(QPoint p) {
        QTest::mousePress(grafik, Qt::LeftButton, {}, p);
        QTest::mouseRelease(grafik, Qt::LeftButton, {}, p);
    }

    // 0 -> (100 ms, 2000) -> (150 ms, 1000), drawn with the mouse in "10ms".
    void zweiPunkteZeichnen() {
        fenster->setZeitbasis(1);
        fenster->setModus(Grafikmodus::PunktZeichnen);
        mausKlick(pixel(100, 2000));
        mausKlick(pixel(150, 1000));
        ASSERT_EQ(gKurvensatz.kurve().punkte.size(), 3u);
    }

    QCustomPlot *grafik = nullptr;
};

TEST_F(KurvenEingabe, ClicksBesideThePlotAreaAreNoGraphEventsInAnyMode) {
    ASSERT_NO_FATAL_FAILURE(zweiPunkteZeichnen());
    const curves::Punkte vorher = gKurvensatz.kurve().punkte;
    const std::vector<QPoint> daneben = testsupport::nebenDemPlotbereich(grafik);
    for (int m = 0; m <= static_cast<int>(Grafikmodus::GeradenlaengeAendern); ++m) {
        fenster->setModus(static_cast<Grafikmodus>(m));
        dialoge.shown.clear();
        for (const QPoint &p : daneben) {
            ASSERT_TRUE(grafik->rect().contains(p));
            mausKlick(p);
        }
        EXPECT_EQ(gKurvensatz.kurve().punkte, vorher) << "mode " << m;
        EXPECT_FALSE(gKurvensatz.markierung.aktiv) << "mode " << m;
        EXPECT_TRUE(dialoge.shown.empty()) << "mode " << m << ": " << dialoge.shown.front().title;
    }
}

TEST_F(KurvenEingabe, PointAndSegmentDialogsOpenBesideTheMouse) {
    ASSERT_NO_FATAL_FAILURE(zweiPunkteZeichnen());
    ui::QtDialogs echt;
    ui::setDialogs(&echt);
    struct Fall {
        Grafikmodus modus;
        double x, y;
        const char *titel;
    } faelle[] = {
        {Grafikmodus::Punktkoordinaten, 100, 2000, "Punkt 2"},
        {Grafikmodus::GeradenlaengeAendern, 50, 500, "Gerade 1"},
    };
    for (const Fall &f : faelle) {
        fenster->setModus(f.modus);
        const QPoint p = pixel(f.x, f.y);
        QString titel;
        QPoint lage;
        testsupport::imNaechstenDialog(fenster.get(), [&](QWidget *d) {
            titel = d->windowTitle();
            lage = d->pos();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        mausKlick(p);
        EXPECT_EQ(titel.toStdString(), f.titel);
        EXPECT_EQ(lage, grafik->mapToGlobal(p) + QPoint(20, 0)) << f.titel;
    }
    ui::setDialogs(&dialoge);
}

TEST_F(KurvenEingabe, ATypedYRasterStaysWithItsCurve) {
    QTemporaryDir dir;
    const std::string vxr = dir.filePath("k.vxr").toStdString();
    const std::string txt = dir.filePath("k.txt").toStdString();
    ASSERT_NO_FATAL_FAILURE(zweiPunkteZeichnen());
    dialoge.fileAnswers.push_back(vxr);
    aktion("SPEICHERN")->trigger();
    dialoge.fileAnswers.push_back(txt);
    aktion("EXPORTIEREN")->trigger();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(txt)));

    auto *raster = kind<ui::Zahlenfeld>(fenster.get(), "YRASTER");
    struct Fall {
        const char *name;
        const char *getippt;
        std::function<void()> tun;
    } faelle[] = {
        {"save", "0.25", [&] { aktion("SPEICHERN")->trigger(); }},
        {"save as", "0.5",
         [&] {
             dialoge.fileAnswers.push_back(vxr);
             aktion("SPEICHERNUNTER")->trigger();
         }},
        {"load", "0.75",
         [&] {
             dialoge.fileAnswers.push_back(vxr);
             aktion("LADEN")->trigger();
         }},
        {"append", "1",
         [&] {
             dialoge.fileAnswers.push_back(vxr);
             aktion("ANHAENGEN")->trigger();
         }},
        {"import", "1.25",
         [&] {
             dialoge.fileAnswers.push_back(txt);
             aktion("IMPORTIEREN")->trigger();
         }},
        {"new", "1.5",
         [&] {
             dialoge.questionAnswers.push_back(2); // "Nein"
             aktion("NEU")->trigger();
         }},
        {"read from the box", "1.75", [&] { QTest::mouseClick(kind<QPushButton>(fenster.get(), "LESEN"), Qt::LeftButton); }},
        {"new scaling", "2", [] { Kurvenpanel_SkaliereYAchse(); }},
    };
    for (const Fall &f : faelle) {
        // Typed, not committed: the menu command leaves the focus in the field.
        raster->setFocus();
        raster->selectAll();
        QTest::keyClicks(raster, f.getippt);
        f.tun();
        const double wert = QString(f.getippt).toDouble();
        EXPECT_DOUBLE_EQ(raster->value(), wert) << f.name;
        EXPECT_DOUBLE_EQ(gKurvensatz.kurve().yRaster, wert) << f.name;
    }
    // And it is still there after a trip to another curve.
    aktion("KURVE2")->trigger();
    aktion("KURVE1")->trigger();
    EXPECT_DOUBLE_EQ(raster->value(), 2.0);
}

TEST_F(KurvenEingabe, LoadingOrAppendingTheOpenFileShowsTheWholeCurve) {
    QTemporaryDir dir;
    const std::string vxr = dir.filePath("k.vxr").toStdString();
    ASSERT_NO_FATAL_FAILURE(zweiPunkteZeichnen());
    dialoge.fileAnswers.push_back(vxr);
    aktion("SPEICHERN")->trigger();
    for (const char *befehl : {"LADEN", "ANHAENGEN"}) {
        aktion("ZOOMPLUS")->trigger();
        aktion("ZOOMPLUS")->trigger();
        ASSERT_LT(gKurvensatz.sichtEnde - gKurvensatz.sichtStart, 100.0);
        dialoge.fileAnswers.push_back(vxr);
        aktion(befehl)->trigger();
        EXPECT_EQ(gKurvensatz.dateipfad, vxr) << befehl;
        EXPECT_DOUBLE_EQ(gKurvensatz.sichtStart, 0.0) << befehl;
        EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, curves::Kurvendauer(gKurvensatz.kurve()) - 1) << befehl;
    }
    // Appended to itself: twice as long.
    EXPECT_DOUBLE_EQ(curves::Kurvendauer(gKurvensatz.kurve()), 2 * 160.0);

    // A cancelled file dialog leaves the view alone.
    aktion("ZOOMPLUS")->trigger();
    const double ende = gKurvensatz.sichtEnde;
    aktion("LADEN")->trigger();
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, ende);
}

TEST_F(KurvenEingabe, TheCommentBoxHoldsNineHundredNinetyNineCharactersOfTheFilesCodePage) {
    ui::QtDialogs echt;
    ui::setDialogs(&echt);
    auto kommentieren = [&](const std::function<void(QPlainTextEdit *)> &tippen) {
        testsupport::imNaechstenDialog(fenster.get(), [&](QWidget *d) {
            auto *box = d->findChild<QPlainTextEdit *>();
            ASSERT_NE(box, nullptr);
            box->selectAll();
            tippen(box);
            QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(kind<QPushButton>(fenster.get(), "KOMMENTAR"), Qt::LeftButton);
    };

    // Characters, not bytes: 1100 typed "ä" keep 999.
    kommentieren([](QPlainTextEdit *box) {
        testsupport::tippen(box, QString(1100, QChar(0xE4)));
        EXPECT_EQ(box->toPlainText().size(), 999);
    });
    EXPECT_EQ(gKurvensatz.kurve().kommentar, std::string(999, '\xE4'));
    EXPECT_TRUE(gKurvensatz.geaendert);

    // What Windows-1252 cannot hold shows as "?" while it is typed; the rest
    // of the code page, the euro sign included, stays.
    QString gezeigt;
    kommentieren([&](QPlainTextEdit *box) {
        testsupport::tippen(box, QString::fromUtf8("Maß 5 € Ω → Ende"));
        gezeigt = box->toPlainText();
    });
    EXPECT_EQ(gezeigt, QString::fromUtf8("Maß 5 € ? ? Ende"));
    EXPECT_EQ(gKurvensatz.kurve().kommentar, config::utf8ZuCp1252("Maß 5 € ? ? Ende"));

    // A full box takes no more, also in the middle: nothing after the cursor
    // is pushed out.
    kommentieren([&](QPlainTextEdit *box) {
        QTest::keyClicks(box, QString(998, QChar('a')) + "Z");
        QTextCursor c = box->textCursor();
        c.setPosition(10);
        box->setTextCursor(c);
        QTest::keyClicks(box, "xyz");
        gezeigt = box->toPlainText();
    });
    EXPECT_EQ(gezeigt.size(), 999);
    EXPECT_TRUE(gezeigt.endsWith("aZ"));
    EXPECT_FALSE(gezeigt.contains('x'));
    ui::setDialogs(&dialoge);
}

} // namespace
