// The characteristic window: zoom and scroll arithmetic, graph clicks in each
// mode reaching the model, the unsaved-work question, writing and reading a
// slot of the simulator through the buttons, the "kennlinie" settings and
// direct help. Set VRX2_SCREENSHOT_DIR to get a picture of the window.

// The simulator first: its headers use "slots" as a name, which Qt defines
// as a macro.
#include "sim/simulator.h"

#include "base/ini_file.h"
#include "base/services.h"
#include "characteristic/kennl_window.h"
#include "characteristic/kennlinie_datei.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "device/port_registry.h"
#include "eingabe.h"
#include "fenster_test.h"
#include "kennl_punkte.h"
#include "scripted_dialogs.h"
#include "ui/help.h"
#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using kennlinie::Modus;
using kennlinie::XBereich;

// --- view arithmetic ---------------------------------------------------------

TEST(KennlAnsicht, ZoomSteps) {
    struct Fall {
        const char *name;
        XBereich vorher;
        bool plus;
        XBereich nachher;
    } faelle[] = {
        {"zoom in on the whole range", {0, 4094}, true, {682, 3411}},
        {"zoom out at the whole range stays", {0, 4094}, false, {0, 4094}},
        {"zoom in on one code keeps one code", {100, 100}, true, {100, 100}},
        {"zoom out from one code widens it", {100, 100}, false, {99, 100}},
        {"zoom out from code 0 alone still widens it", {0, 0}, false, {0, 1}},
        {"zoom out near the left edge stops at 0", {10, 109}, false, {0, 149}},
        {"zoom out near the right edge stops at 4095", {4000, 4094}, false, {3976, 4094}},
    };
    for (const Fall &f : faelle) {
        const XBereich b = f.plus ? kennlinie::ZoomPlus(f.vorher) : kennlinie::ZoomMinus(f.vorher);
        EXPECT_EQ(b.xmin, f.nachher.xmin) << f.name;
        EXPECT_EQ(b.xmax, f.nachher.xmax) << f.name;
    }
}

TEST(KennlAnsicht, ScrollBarFollowsTheViewAndMovesIt) {
    // Whole range: one full page, position 0.
    auto st = kennlinie::ScrollStandVon({0, 4094});
    EXPECT_EQ(st.seite, 100);
    EXPECT_EQ(st.position, 0);
    // 682..3411: span 2730 of 4095, 682 of 1365 codes to scroll.
    st = kennlinie::ScrollStandVon({682, 3411});
    EXPECT_EQ(st.seite, 67);
    EXPECT_EQ(st.position, 49);
    // A one-code view still has a thumb.
    EXPECT_EQ(kennlinie::ScrollStandVon({5, 5}).seite, 1);

    // The end of a scroll keeps the span.
    XBereich b = kennlinie::Gescrollt({682, 3411}, 100);
    EXPECT_EQ(b.xmin, 1365);
    EXPECT_EQ(b.xmax, 4094);
    b = kennlinie::Gescrollt({682, 3411}, 0);
    EXPECT_EQ(b.xmin, 0);
    EXPECT_EQ(b.xmax, 2729);
}

TEST(KennlAnsicht, DisplayModeFromTheSettings) {
    struct Fall {
        bool gefunden;
        int wert;
        int modus;
    } faelle[] = {{false, 1, 3}, {true, 1, 1}, {true, 2, 2}, {true, 3, 3},
                  {true, 0, 3},  {true, 7, 3}, {true, -1, 3}};
    for (const Fall &f : faelle)
        EXPECT_EQ(kennlinie::DarstellungAusIni(f.gefunden, f.wert), f.modus) << f.wert;
}

// --- the window ---------------------------------------------------------------

using testsupport::kind;

class KennlFenster : public testsupport::FensterTest<kennlinie::KennlWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KennlinienpanelInit));
        dialoge.shown.clear();
    }

    // A click (press and release) at codes (x, y) in the current mode.
    void klick(double x, double y) {
        fenster->graphDruecken(x, y);
        fenster->graphLoslassen(x, y);
    }

    // X and Y of every point.
    kennltest::XY punkte() { return kennltest::PunkteXY(fenster->modell().points); }
    using P = kennltest::XY;

    // (0, 0), (1000, 2000), (3000, 4000) drawn with the pen.
    void dreiPunkte() {
        fenster->modell().points = {{0, 1000, 0}, {2000, 2000, 0}, {4000, 1, 0}};
        fenster->neuZeichnen();
    }
};

TEST_F(KennlFenster, StartsWithTheNewCharacteristicAndTheResourceDefaults) {
    EXPECT_EQ(punkte(), (P{{0, 4095}}));
    EXPECT_EQ(fenster->xBereich().xmin, 0);
    EXPECT_EQ(fenster->xBereich().xmax, 4094);
    EXPECT_EQ(fenster->darstellung(), 3);
    EXPECT_TRUE(fenster->modusAction(Modus::Markieren)->isChecked());
    EXPECT_EQ(kind<ui::Zahlenfeld>(fenster.get(), "KURVENNR")->maximum(), 10);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "ZEITKONSTANTE")->value(), 1.0);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMAX")->value(), 10.0);
    EXPECT_EQ(fenster->titelText().toStdString(), "Kennlinienregler");
    // 32 + 4 bytes of 3264.
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "SPEICHERBEDARF")->value(), 1.15, 0.01);
}

TEST_F(KennlFenster, AMouseClickOnTheGraphDrawsAPointWhereTheCursorIs) {
    fenster->setModus(Modus::Zeichnen);
    QCustomPlot *g = fenster->graph();
    g->replot();
    const QPoint pos(static_cast<int>(g->xAxis->coordToPixel(2047.0)),
                     static_cast<int>(g->yAxis->coordToPixel(1000.0)));
    QTest::mouseClick(g, Qt::LeftButton, {}, pos);
    const P p = punkte();
    ASSERT_EQ(p.size(), 2u);
    // Within the codes one pixel spans.
    EXPECT_NEAR(p[1].first, 2047, 16);
    EXPECT_NEAR(p[1].second, 1000, 16);
    EXPECT_TRUE(fenster->modell().modified);
}

TEST_F(KennlFenster, EachModeRunsItsOperationOnRelease) {
    dreiPunkte();

    // "Gerade teilen" in the line 1000..3000 at 2000.
    fenster->setModus(Modus::Teilen);
    klick(2000, 0);
    EXPECT_EQ(punkte(), (P{{0, 0}, {1000, 2000}, {2000, 3000}, {3000, 4000}}));

    // "Punkt auflösen" next to the new point.
    fenster->setModus(Modus::Aufloesen);
    klick(2010, 3000);
    EXPECT_EQ(punkte(), (P{{0, 0}, {1000, 2000}, {3000, 4000}}));

    // "Punkt verschieben": the first drag step picks the point near the
    // cursor, the release moves it there.
    fenster->setModus(Modus::Verschieben);
    fenster->graphDruecken(1010, 2000);
    fenster->graphZiehen(1010, 2000);
    fenster->graphZiehen(1500, 1000);
    fenster->graphLoslassen(1500, 1000);
    EXPECT_EQ(punkte(), (P{{0, 0}, {1500, 1000}, {3000, 4000}}));

    // "Punktkoordinaten ändern": the dialog's values become the point's.
    fenster->setModus(Modus::Koordinaten);
    dialoge.fieldAnswers.push_back(
        std::vector<double>{config::EingangRohZuSkala(1, 2000), config::AusgangRohZuSkala(0, 500)});
    klick(1500, 1000);
    EXPECT_EQ(dialoge.shown.back().title, "Punkt 2");
    EXPECT_EQ(punkte(), (P{{0, 0}, {2000, 500}, {3000, 4000}}));

    // "Koordinaten anzeigen" shows the cursor in engineering units, changes
    // nothing.
    fenster->setModus(Modus::Anzeigen);
    fenster->graphDruecken(4095, 4095);
    fenster->graphZiehen(4095, 4095);
    fenster->graphLoslassen(4095, 4095);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "KOORDX")->value(),
                     config::EingangRohZuSkala(1, 4095));
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "KOORDY")->value(),
                     config::AusgangRohZuSkala(0, 4095));
    EXPECT_EQ(punkte(), (P{{0, 0}, {2000, 500}, {3000, 4000}}));

    // Undo walks back through the edits of this window.
    fenster->rueckgaengig();
    EXPECT_EQ(punkte(), (P{{0, 0}, {1500, 1000}, {3000, 4000}}));
}

TEST_F(KennlFenster, TheGridFieldsSnapWhatIsDrawn) {
    // 1 V on input 2 is 409.5 codes; 2 V on output 1 is 819 codes.
    kind<ui::Zahlenfeld>(fenster.get(), "XRASTER")->setValue(1.0);
    kind<ui::Zahlenfeld>(fenster.get(), "YRASTER")->setValue(2.0);
    fenster->setModus(Modus::Zeichnen);
    klick(1000, 1300);
    EXPECT_EQ(punkte(), (P{{0, 4095}, {819, 1638}}));
}

TEST_F(KennlFenster, RefusedEditsChangeNothingAndSayWhy) {
    fenster->setModus(Modus::Aufloesen);
    klick(0, 4095);
    EXPECT_EQ(punkte(), (P{{0, 4095}}));
    ASSERT_FALSE(dialoge.messageTexts().empty());
    EXPECT_EQ(dialoge.messageTexts().back(), "Letzter Punkt kann nicht gelöscht werden");
    EXPECT_FALSE(fenster->modell().modified);
}

TEST_F(KennlFenster, DrawingCandidateFollowsTheDragAndIsDroppedOnRelease) {
    fenster->setModus(Modus::Zeichnen);
    const int vorher = fenster->graph()->graphCount();
    fenster->graphDruecken(1000, 2000);
    fenster->graphZiehen(1000, 2000);
    // A red line from the last point and a marker.
    EXPECT_EQ(fenster->graph()->graphCount(), vorher + 2);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "KOORDX")->value(),
                     config::EingangRohZuSkala(1, 1000));
    fenster->graphLoslassen(1000, 2000);
    EXPECT_EQ(fenster->graph()->graphCount(), vorher);
    EXPECT_EQ(punkte(), (P{{0, 4095}, {1000, 2000}}));
}

TEST_F(KennlFenster, ADragMovesOnlyItsCandidateAndTheReleaseChangesTheCharacteristic) {
    dreiPunkte();
    struct Fall {
        Modus modus;
        double x0, y0, x1, y1;
    };
    const Fall faelle[] = {{Modus::Zeichnen, 3500, 1000, 3600, 1200},
                           {Modus::Verschieben, 1000, 2000, 1100, 2500},
                           {Modus::Markieren, 500, 0, 800, 0}};
    for (const Fall &f : faelle) {
        fenster->setModus(f.modus);
        const P vorher = punkte();
        fenster->graphDruecken(f.x0, f.y0);
        fenster->graphZiehen(f.x1 - 10, f.y1);
        const QPointer<QCPGraph> kennlinie = fenster->graph()->graph(0);
        const int graphen = fenster->graph()->graphCount();
        fenster->graphZiehen(f.x1, f.y1);
        // The characteristic's graphs stay as they are while the mouse moves.
        EXPECT_EQ(punkte(), vorher) << static_cast<int>(f.modus);
        EXPECT_FALSE(kennlinie.isNull()) << static_cast<int>(f.modus);
        EXPECT_EQ(fenster->graph()->graphCount(), graphen) << static_cast<int>(f.modus);
        fenster->graphLoslassen(f.x1, f.y1);
        EXPECT_TRUE(kennlinie.isNull()) << static_cast<int>(f.modus);
        if (f.modus != Modus::Markieren) {
            EXPECT_NE(punkte(), vorher) << static_cast<int>(f.modus);
        }
    }
    EXPECT_EQ(fenster->modell().markierung.ende, 800);
}

TEST_F(KennlFenster, MarkingADragThenZoomingToIt) {
    fenster->setModus(Modus::Markieren);
    fenster->graphDruecken(3000, 0);
    fenster->graphZiehen(3000, 0);
    fenster->graphZiehen(2000, 0);
    fenster->graphLoslassen(1000, 0);
    const auto &m = fenster->modell().markierung;
    EXPECT_TRUE(m.sichtbar);
    EXPECT_EQ(m.start, 1000);
    EXPECT_EQ(m.ende, 3000);

    fenster->zoomMarkierung();
    EXPECT_EQ(fenster->xBereich().xmin, 1000);
    EXPECT_EQ(fenster->xBereich().xmax, 2999);
    EXPECT_FALSE(fenster->modell().markierung.sichtbar);
    EXPECT_EQ(fenster->graph()->xAxis->range().lower, 1000.0);
    EXPECT_EQ(fenster->graph()->xAxis->range().upper, 3000.0);
    // The scroll bar moved with the view: span 2000, 1000 of 2095 to scroll.
    EXPECT_EQ(fenster->scrollbar()->value(), 47);
    EXPECT_EQ(fenster->scrollbar()->pageStep(), 49);

    // Without a mark "Zoom Markierung" does nothing.
    fenster->zoomMarkierung();
    EXPECT_EQ(fenster->xBereich().xmin, 1000);

    // Choosing another mode removes a mark.
    fenster->allesMarkieren();
    EXPECT_TRUE(fenster->modell().markierung.sichtbar);
    fenster->modusAction(Modus::Zeichnen)->trigger();
    EXPECT_FALSE(fenster->modell().markierung.sichtbar);
    EXPECT_EQ(fenster->modus(), Modus::Zeichnen);
}

TEST_F(KennlFenster, ZoomAndScrollThroughTheWindow) {
    fenster->zoomPlus();
    EXPECT_EQ(fenster->xBereich().xmin, 682);
    EXPECT_EQ(fenster->xBereich().xmax, 3411);
    EXPECT_TRUE(fenster->scrollbar()->isEnabled());
    // The user drags the thumb to the right end: applied on release only.
    QScrollBar *s = fenster->scrollbar();
    s->setSliderDown(true);
    s->setValue(100);
    EXPECT_EQ(fenster->xBereich().xmin, 682);
    s->setSliderDown(false); // the release
    EXPECT_EQ(fenster->xBereich().xmin, 1365);
    EXPECT_EQ(fenster->xBereich().xmax, 4094);

    fenster->zoomGesamt();
    EXPECT_EQ(fenster->xBereich().xmin, 0);
    EXPECT_EQ(fenster->xBereich().xmax, 4094);
    EXPECT_FALSE(fenster->scrollbar()->isEnabled());
    fenster->zoomMinus();
    EXPECT_EQ(fenster->xBereich().xmax, 4094);
}

TEST_F(KennlFenster, ANewConfigurationRescalesAxesAndFields) {
    // Output 1 shows 0..200 bar, output 2 runs from 50 down to -50 %.
    gKonfig.outskalamin[0] = 0.0;
    gKonfig.outskalamax[0] = 200.0;
    config::EinheitSetzen(gKonfig.outeinheit[0], "bar");
    gKonfig.outskalamin[1] = 50.0;
    gKonfig.outskalamax[1] = -50.0;
    config::EinheitSetzen(gKonfig.outeinheit[1], "%");
    Kennlinienpanel_SkaliereYAchse();
    EXPECT_EQ(fenster->graph()->yAxis->label().toStdString(), "bar");
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMAX")->value(), 200.0);
    auto *begrenzung = kind<ui::Zahlenfeld>(fenster.get(), "BEGRENZUNG");
    EXPECT_DOUBLE_EQ(begrenzung->minimum(), -50.0);
    EXPECT_DOUBLE_EQ(begrenzung->maximum(), 50.0);
    EXPECT_EQ(kind<QLabel>(fenster.get(), "BEGRENZUNGLABEL")->text().toStdString(), "Analogausgang2 [%]");
    // The ticks stand at round values of the unit: 0, 50, 100, ... bar.
    fenster->graph()->replot();
    const auto ticks = fenster->graph()->yAxis->tickVectorLabels();
    EXPECT_TRUE(ticks.contains("100")) << ticks.join(' ').toStdString();

    // A scale running downwards: the label at code 0 says 100 bar.
    gKonfig.outskalamin[0] = 100.0;
    gKonfig.outskalamax[0] = 0.0;
    Kennlinienpanel_SkaliereYAchse();
    fenster->graph()->replot();
    const auto codes = fenster->graph()->yAxis->tickVector();
    const auto texte = fenster->graph()->yAxis->tickVectorLabels();
    ASSERT_EQ(codes.size(), texte.size());
    const auto null = std::find_if(codes.begin(), codes.end(), [](double c) { return std::abs(c) < 1e-6; });
    ASSERT_NE(null, codes.end());
    EXPECT_EQ(texte[null - codes.begin()].toStdString(), "100");
}

TEST_F(KennlFenster, AYZoomWithLowerNotBelowUpperRestoresBothFields) {
    auto *lo = kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMIN");
    auto *hi = kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMAX");
    // 2.5 .. 7.5 V of output 1 (0..10 V by default).
    lo->setValue(2.5);
    hi->setValue(7.5);
    fenster->yZoom();
    EXPECT_EQ(fenster->yMin(), static_cast<int>(config::AusgangSkalaZuRoh(0, 2.5)));
    EXPECT_EQ(fenster->yMax(), static_cast<int>(config::AusgangSkalaZuRoh(0, 7.5)));

    lo->setValue(8.0);
    hi->setValue(8.0);
    fenster->yZoom();
    EXPECT_EQ(fenster->yMin(), static_cast<int>(config::AusgangSkalaZuRoh(0, 2.5)));
    EXPECT_DOUBLE_EQ(lo->value(), config::AusgangRohZuSkala(0, fenster->yMin()));
    EXPECT_DOUBLE_EQ(hi->value(), config::AusgangRohZuSkala(0, fenster->yMax()));

    // Beyond the scale both ends are limited to the codes.
    lo->setValue(-1e12);
    hi->setValue(1e12);
    fenster->yZoom();
    EXPECT_EQ(fenster->yMin(), 0);
    EXPECT_EQ(fenster->yMax(), 4095);
}

// --- the unsaved-work question -------------------------------------------------

TEST_F(KennlFenster, UnsavedWorkIsAskedAboutBeforeQuitting) {
    QTemporaryDir dir;
    const std::string datei = dir.filePath("k.vxe").toStdString();
    struct Fall {
        const char *name;
        int antwort;
        std::optional<std::string> pfad;
        int ergebnis;
        bool gespeichert;
    } faelle[] = {
        {"Nein goes on without saving", 2, std::nullopt, 0, false},
        {"Abbrechen stops", 3, std::nullopt, 1, false},
        {"Ja with a cancelled file dialog stops, as nothing was saved", 1, std::nullopt, 1, false},
        {"Ja with a file that cannot be written stops", 1, dir.filePath("fehlt/k.vxe").toStdString(), 1,
         false},
        {"Ja saves and goes on", 1, datei, 0, true},
    };
    for (const Fall &f : faelle) {
        fenster->modell().modified = true;
        fenster->modell().path.clear();
        dialoge.shown.clear();
        dialoge.questionAnswers.push_back(f.antwort);
        dialoge.fileAnswers.push_back(f.pfad);
        EXPECT_EQ(AbbruchWeilKennlinieNichtGespeichert(), f.ergebnis) << f.name;
        ASSERT_FALSE(dialoge.shown.empty());
        EXPECT_EQ(dialoge.shown.front().title, "Warnung") << f.name;
        EXPECT_EQ(dialoge.shown.front().text, "Möchten Sie die Änderungen in Kennlinienregler speichern?")
            << f.name;
        EXPECT_EQ(QFile::exists(QString::fromStdString(datei)), f.gespeichert) << f.name;
        dialoge.fileAnswers.clear();
    }
    // Saved: nothing left to ask.
    dialoge.shown.clear();
    EXPECT_EQ(AbbruchWeilKennlinieNichtGespeichert(), 0);
    EXPECT_TRUE(dialoge.shown.empty());
    EXPECT_EQ(fenster->titelText().toStdString(), "Kennlinienregler - k.vxe");
}

TEST_F(KennlFenster, NewAfterCancelKeepsTheCharacteristicAndLoadShowsTheFile) {
    QTemporaryDir dir;
    const std::string datei = dir.filePath("zwei.vxe").toStdString();
    dreiPunkte();
    fenster->modell().comment = "Pumpe 3\nzweite Zeile";
    dialoge.fileAnswers.push_back(datei);
    fenster->speichern(true);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(datei)));
    EXPECT_EQ(kind<QLabel>(fenster.get(), "TITEL")->text().contains("zwei.vxe"), true);

    // A modified characteristic: "Abbrechen" keeps it.
    fenster->modell().modified = true;
    dialoge.questionAnswers.push_back(3);
    fenster->neu();
    EXPECT_EQ(punkte().size(), 3u);

    // "Nein": the new characteristic, the fields reset, the title without a file.
    fenster->zoomPlus();
    dialoge.questionAnswers.push_back(2);
    fenster->neu();
    EXPECT_EQ(punkte(), (P{{0, 4095}}));
    // "Neu" leaves the modified flag alone, so the marker stays.
    EXPECT_EQ(fenster->titelText().toStdString(), "Kennlinienregler *");
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "ZEITKONSTANTE")->value(), 0.0);
    EXPECT_EQ(fenster->xBereich().xmin, 0);
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "KOMMENTARVORSCHAU")->text().toStdString(), "");

    // Loading shows the file's comment (its first line) and name.
    fenster->modell().modified = false;
    dialoge.fileAnswers.push_back(datei);
    fenster->laden();
    EXPECT_EQ(punkte().size(), 3u);
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "KOMMENTARVORSCHAU")->text().toStdString(), "Pumpe 3");
    EXPECT_EQ(fenster->titelText().toStdString(), "Kennlinienregler - zwei.vxe");
}

TEST_F(KennlFenster, TheCommentDialogKeepsTheWholeTextAndShowsThirtyCharacters) {
    dialoge.textAnswers.push_back(std::string("Übertragungskennlinie für Ventil 12 mit Begrenzung"));
    fenster->kommentarBearbeiten();
    EXPECT_EQ(dialoge.shown.back().title, "Kommentar - Kennlinie");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "KOMMENTARVORSCHAU")->text(),
              QString::fromUtf8("Übertragungskennlinie für Vent"));
    EXPECT_EQ(fenster->modell().comment.size(), 50u); // Windows-1252: one byte per character
    EXPECT_TRUE(fenster->modell().modified);
}

// Typed text -> the value each kind of field takes: clamped into its range,
// "," or "." as the separator, whole slots, text that is no number refused.
TEST_F(KennlFenster, TypedNumbersAreTakenWholeAndClamped) {
    struct Fall {
        const char *feld;
        const char *text;
        double wert;
        const char *angezeigt;
    } faelle[] = {
        {"ZEITKONSTANTE", "70", 65.0, "65.000"}, {"ZEITKONSTANTE", "0,5", 0.5, "0.500"},
        {"ZEITKONSTANTE", "-2", 0.0, "0.000"},   {"KURVENNR", "12", 10.0, "10"},
        {"KURVENNR", "0", 1.0, "1"},             {"KURVENNR", "2,6", 3.0, "3"},
        {"XRASTER", "-1", 0.0, "0.000"},         {"YRASTER", "0,25", 0.25, "0.250"},
        {"BEGRENZUNG", "11,5", 10.0, "10.000"},  {"BEGRENZUNG", "2.5", 2.5, "2.500"},
        {"BEGRENZUNG", "zwei", 2.5, "2.500"},
    };
    for (const Fall &f : faelle) {
        auto *feld = kind<ui::Zahlenfeld>(fenster.get(), f.feld);
        testsupport::eintippen(feld, f.text, testsupport::Abschluss::Tab);
        EXPECT_DOUBLE_EQ(feld->value(), f.wert) << f.feld << " " << f.text;
        EXPECT_EQ(feld->text(), f.angezeigt) << f.feld << " " << f.text;
    }
    EXPECT_EQ(fenster->felder().kurveNr, 3);
}

// --- transfer -------------------------------------------------------------------

TEST_F(KennlFenster, WrittenSlotReadsBackThroughTheButtons) {
    verbinden();
    dreiPunkte();
    testsupport::eintippen(kind<ui::Zahlenfeld>(fenster.get(), "BEGRENZUNG"), "5");
    testsupport::eintippen(kind<ui::Zahlenfeld>(fenster.get(), "ZEITKONSTANTE"), "0,25");
    testsupport::eintippen(kind<ui::Zahlenfeld>(fenster.get(), "KURVENNR"), "3", testsupport::Abschluss::Tab);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "SCHREIBEN"), Qt::LeftButton);
    ASSERT_FALSE(fehler.empty());
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_FALSE(dialoge.progressPercents.empty());

    // Clear the window, then read slot 3 back.
    dialoge.questionAnswers.push_back(2);
    fenster->neu();
    fenster->modell().path = "alt.vxe";
    fenster->zoomPlus();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "LESEN"), Qt::LeftButton);
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_EQ(punkte(), (P{{0, 0}, {1000, 2000}, {3000, 4000}}));
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "BEGRENZUNG")->value(), 5.0, 10.0 / 4095);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "ZEITKONSTANTE")->value(), 0.25);
    EXPECT_EQ(fenster->titelText().toStdString(), "Kennlinienregler");
    EXPECT_EQ(fenster->xBereich().xmin, 0);

    // Another slot holds the empty characteristic the memory was prepared with.
    testsupport::eintippen(kind<ui::Zahlenfeld>(fenster.get(), "KURVENNR"), "4");
    fenster->lesen();
    EXPECT_EQ(punkte().size(), 1u);

    // The select voltage for slot 4: 4 of 10 V on output 4.
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "AUSGANG4SETZEN"), Qt::LeftButton);
    EXPECT_EQ(fehler.back(), 0);
    int ausgang4 = -1;
    simulator->withLine([&](sim::Line &l) { ausgang4 = l.box('1')->outputs[3]; });
    EXPECT_NEAR(ausgang4, 0.4 * 4095, 1.0);
}

TEST_F(KennlFenster, WithoutAPortTheTransferButtonsReportTheCode) {
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "SCHREIBEN"), Qt::LeftButton);
    ASSERT_FALSE(fehler.empty());
    EXPECT_EQ(fehler.back(), -122511);
    fehler.clear();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "AUSGANG4SETZEN"), Qt::LeftButton);
    ASSERT_FALSE(fehler.empty());
    EXPECT_EQ(fehler.back(), -122550);
    EXPECT_EQ(dialoge.count("message"), 0);
}

// --- settings and direct help --------------------------------------------------------

TEST_F(KennlFenster, TheDisplayModeSettingAndItsFallBack) {
    struct Fall {
        const char *text;
        int modus;
    } faelle[] = {{"[kennlinie]\r\ndarstellung = 1\r\n", 1},
                  {"[kennlinie]\r\ndarstellung = 2\r\n", 2},
                  {"[kennlinie]\r\ndarstellung = 7\r\n", 3},
                  {"[kennlinie]\r\ndarstellung = Stufen\r\n", 3},
                  {"[kurven]\r\ndarstellung = 1\r\n", 3}};
    for (const Fall &f : faelle) {
        fenster->setDarstellung(1);
        shell::IniFile ini;
        ASSERT_EQ(ini.parse(f.text), shell::kIniOk);
        EXPECT_EQ(ReadIniKennlinienpanel(ini), 0);
        EXPECT_EQ(fenster->darstellung(), f.modus) << f.text;
        EXPECT_TRUE(fenster->darstellungAction(f.modus)->isChecked()) << f.text;
    }
    fenster->darstellungAction(2)->trigger();
    shell::IniFile aus;
    EXPECT_EQ(WriteIniKennlinienpanel(aus), 0);
    int wert = 0;
    EXPECT_EQ(aus.GetInt("kennlinie", "darstellung", wert), 1);
    EXPECT_EQ(wert, 2);
}

TEST_F(KennlFenster, DisplayModesDrawLinesStepsOrBoth) {
    dreiPunkte();
    // Lines + steps: steps and their extension, lines and theirs, markers.
    fenster->setDarstellung(3);
    EXPECT_EQ(fenster->graph()->graphCount(), 5);
    fenster->setDarstellung(1);
    EXPECT_EQ(fenster->graph()->graphCount(), 3);
    fenster->setDarstellung(2);
    EXPECT_EQ(fenster->graph()->graphCount(), 3);
    // The steps: the digitised value of each input code, then the last
    // point. Seen whole, a pixel column gets no more steps than it can show.
    QCPGraph *stufen = fenster->graph()->graph(0);
    EXPECT_EQ(stufen->lineStyle(), QCPGraph::lsStepLeft);
    const std::vector<int> digital = kennlinie::Digitalisiert(fenster->modell().points);
    auto stufenStimmen = [&] {
        for (auto it = stufen->data()->constBegin(); it != stufen->data()->constEnd(); ++it)
            if (it->key < 3000 && it->value != digital[static_cast<std::size_t>(it->key)])
                return false;
        return true;
    };
    EXPECT_TRUE(stufenStimmen());
    EXPECT_EQ(stufen->data()->at(stufen->data()->size() - 1)->key, 3000.0);
    EXPECT_LE(stufen->data()->size(), 4 * fenster->graph()->axisRect()->width() + 2);
    // Zoomed in, every code's step is there.
    fenster->setXBereich({400, 600});
    stufen = fenster->graph()->graph(0);
    EXPECT_EQ(stufen->data()->size(), 204); // 399..602: a code beside the view on either side
    EXPECT_EQ(stufen->data()->findBegin(500, false)->value, 1000.0);
    EXPECT_TRUE(stufenStimmen());

    if (const QByteArray dir = qgetenv("VRX2_SCREENSHOT_DIR"); !dir.isEmpty()) {
        fenster->modell().points = {{100, 30, 0}, {400, 50, 0}, {3500, 40, 0}, {2000, 1, 0}};
        fenster->setDarstellung(3);
        fenster->allesMarkieren();
        fenster->modell().markierung.start = 40;
        fenster->modell().markierung.ende = 70;
        fenster->setXBereich({0, 150});
        fenster->grab().save(QString::fromUtf8(dir) + "/kennlinie_fenster.png");
    }
}

TEST_F(KennlFenster, DirectHelpShowsTextsInsteadOfActing) {
    verbinden();
    fenster->modell().path = "bleibt.vxe";
    ui::setDirekthilfe(true);
    dialoge.shown.clear();
    fehler.clear();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "LESEN"), Qt::LeftButton);
    ASSERT_EQ(dialoge.count("help"), 1);
    EXPECT_EQ(
        dialoge.shown.back().text,
        "Ließt eine Kennlinie, aus dem im Feld 'Kurve Nr.'\nangegebenen Speicherplatz, aus der VRX-2 aus.");
    // Reading would have cleared the file and reported to the error display.
    EXPECT_EQ(fenster->modell().path, "bleibt.vxe");
    EXPECT_TRUE(fehler.empty());
    ui::schliesseHilfePopup();

    // A mode's toolbar button shows the mode's text and leaves the mode.
    QWidget *knopf = fenster->toolbar()->widgetForAction(fenster->modusAction(Modus::Teilen));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().text, "Teilt eine Gerade indem ein zusätzlicher\nPunkt eingefügt wird.");
    EXPECT_EQ(fenster->modus(), Modus::Markieren);
    ui::schliesseHilfePopup();

    // The help menu stays usable: the pin list is not shown, "Direkthilfe"
    // switches the mode off.
    kind<QAction>(fenster.get(), "PINBELEGUNG")->trigger();
    EXPECT_EQ(dialoge.count("message"), 0);

    // A click on the graph edits nothing.
    fenster->setModus(Modus::Zeichnen);
    QCustomPlot *g = fenster->graph();
    QTest::mouseClick(g, Qt::LeftButton, {}, g->rect().center());
    EXPECT_EQ(punkte().size(), 1u);
    EXPECT_TRUE(dialoge.shown.back().text.rfind("Graphische Darstellung der Kennlinie", 0) == 0);

    QAction *direkthilfe = nullptr;
    for (QAction *a : fenster->findChildren<QAction *>())
        if (a->text() == "Direkthilfe")
            direkthilfe = a;
    ASSERT_NE(direkthilfe, nullptr);
    direkthilfe->trigger();
    EXPECT_FALSE(gHilfeAktiv);
    kind<QAction>(fenster.get(), "PINBELEGUNG")->trigger();
    EXPECT_EQ(dialoge.shown.back().title, "VRX-2 Pinbelegung");
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
