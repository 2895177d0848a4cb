// The curve generator window, offscreen: graph clicks reaching the model's
// operations, zoom and scroll arithmetic, the unsaved-work question, sending
// and reading through the window against the simulator, the "kurven"
// settings, and direct help. Set VRX2_SCREENSHOT_DIR to get a picture.

// The simulator and the model first: their headers use "slots" as a name,
// which Qt defines as a macro.
#include "curves/kurven_model.h"
#include "sim/simulator.h"

#include "base/ini_file.h"
#include "base/services.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "curves/kurven_window.h"
#include "curves/kurven_window_sicht.h"
#include "device/port_registry.h"
#include "eingabe.h"
#include "fenster_test.h"
#include "scripted_dialogs.h"
#include "ui/help.h"
#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

using curves::gKurvensatz;
using curves::Grafikmodus;

namespace {

// ---- Zoom and scroll arithmetic ------------------------------------------

TEST(KurvenSicht, ZoomSteps) {
    // Each row names a zoom step, the inclusive view it starts from and the view it must return,
    // so one loop checks narrowing, widening and the clamps; the name is streamed into every
    // failure so the row can be told apart.
    struct Fall {
        const char *name;
        curves::Sicht (*zoom)(curves::Sicht);
        curves::Sicht vorher, nachher;
    };
    // Worked rows: plus on 0..200 cuts 33 ms off the left and 34 off the right; a 1 ms view cannot
    // shrink; minus on 0..200 cannot go left of 0, so only the end moves, to 300; minus on
    // 1000..1009 widens 3 ms left and 2 ms right; minus on 0..0 still reaches 0..1.
    const Fall faelle[] = {
        {"plus 0..200", curves::ZoomPlus, {0, 200}, {33, 166}},
        {"plus keeps a span of 1 ms", curves::ZoomPlus, {5, 5}, {5, 5}},
        {"plus of 2 ms", curves::ZoomPlus, {10, 11}, {10, 10}},
        {"minus stops at 0", curves::ZoomMinus, {0, 200}, {0, 300}},
        {"minus widens both sides", curves::ZoomMinus, {1000, 1009}, {997, 1011}},
        {"minus of 1 ms still grows", curves::ZoomMinus, {0, 0}, {0, 1}},
    };
    for (const Fall &f : faelle) {
        const curves::Sicht s = f.zoom(f.vorher);
        EXPECT_DOUBLE_EQ(s.start, f.nachher.start) << f.name;
        EXPECT_DOUBLE_EQ(s.ende, f.nachher.ende) << f.name;
    }
    // The view end is inclusive, so the whole of a 2500 ms curve is 0..2499, not 0..2500.
    const curves::Sicht g = curves::ZoomGesamt(2500);
    EXPECT_DOUBLE_EQ(g.start, 0);
    EXPECT_DOUBLE_EQ(g.ende, 2499);
}

// The bar works on a 0..100 scale: groesse is the view's share of the curve and position is the
// start's share of the scrollable range, which is the duration minus the view span.
TEST(KurvenSicht, ScrollBar) {
    struct Fall {
        curves::Sicht sicht;
        double dauer;
        int groesse, position;
    };
    // Worked: a 100 ms view of 1000 ms gives groesse 100 * 100 / 1000 = 10; start 500 over the
    // range 1000 - 100 = 900 gives 55; start 900 gives 100; a 1 ms view of 1000000 ms would round
    // to 0, but the thumb stays at 1.
    const Fall faelle[] = {
        {{0, 999}, 1000, 100, 0},                             // whole curve: nowhere to scroll
        {{0, 200}, 10, 100, 0},                               // view longer than the curve
        {{500, 599}, 1000, 10, 55},                           // 100 * 500 / 900, truncated
        {{900, 999}, 1000, 10, 100}, {{0, 0}, 1000000, 1, 0}, // thumb never below 1
    };
    for (const Fall &f : faelle) {
        const curves::Rollbalken r = curves::RollbalkenFuer(f.sicht, f.dauer);
        EXPECT_EQ(r.groesse, f.groesse) << f.sicht.start << ".." << f.sicht.ende;
        EXPECT_EQ(r.position, f.position) << f.sicht.start << ".." << f.sicht.ende;
    }
    // Position 50 of 100 over the 900 ms scrollable range puts the start at 450, and the 100 ms
    // span is kept, so the end is 549.
    const curves::Sicht s = curves::NachRollen({0, 99}, 50, 1000);
    EXPECT_DOUBLE_EQ(s.start, 450);
    EXPECT_DOUBLE_EQ(s.ende, 549);
    // A view of 2000 ms over a 1000 ms curve has no scrollable range, so any position leaves the
    // start at 0.
    EXPECT_DOUBLE_EQ(curves::NachRollen({0, 1999}, 30, 1000).start, 0); // never left of 0
}

// ---- The window --------------------------------------------------------------

using testsupport::kind;

// Each test gets a fresh curve window; fenster, dialoge (scripted answers and a record of shown
// dialogs), fehler, simulator and verbinden come from the FensterTest base.
class KurvenFenster : public testsupport::FensterTest<curves::KurvenWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        // ASSERT_NO_FATAL_FAILURE stops the test here when the window failed to open, before any
        // test body uses fenster.
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KurvenpanelInit));
    }

    // Looks a QAction up by its object name among the window's children, so tests reach menu items
    // without going through menus.
    QAction *aktion(const char *name) { return kind<QAction>(fenster.get(), name); }

    // Press and release at the same graph point with no move in between, so the mode's operation
    // runs once with no drag preview; x is in milliseconds, y in output codes.
    void klick(Grafikmodus m, double x, double y) {
        fenster->setModus(m);
        fenster->grafikDruecken(x, y);
        fenster->grafikLoslassen(x, y);
    }

    // Draws 0 -> (100 ms, code 2000) -> (300 ms, code 1000) with "10ms".
    void zweiPunkteZeichnen() {
        // Time base 1 is the "10ms" of the comment above, so 100 ms becomes a 10-unit segment and
        // 200 ms a 20-unit one.
        fenster->setZeitbasis(1);
        klick(Grafikmodus::PunktZeichnen, 100, 2000);
        klick(Grafikmodus::PunktZeichnen, 300, 1000);
        // Three points: the curve's starting point plus the two clicks.
        ASSERT_EQ(gKurvensatz.kurve().punkte.size(), 3u);
    }

    // Reads the current curve straight from the global curve set, so every call sees what the
    // window's operations did to the model.
    const curves::Punkte &punkte() { return gKurvensatz.kurve().punkte; }
};

TEST_F(KurvenFenster, MenusInTheirOrder) {
    // Separators become "-" and the texts are joined with "|", so a single string comparison
    // checks both the items and their order.
    auto texte = [](QMenu *m) {
        QStringList t;
        for (QAction *a : m->actions())
            t << (a->isSeparator() ? "-" : a->text());
        return t.join("|");
    };
    QStringList menues;
    for (QAction *a : fenster->menuBar()->actions())
        menues << a->text();
    EXPECT_EQ(menues.join("|"), "Datei|Bearbeiten|Ansicht|Fenster|Hilfe");
    EXPECT_EQ(texte(fenster->dateiMenu()),
              QString::fromUtf8("Neu|Kurven laden|Kurven anhängen|Kurven speichern|"
                                "Kurven speichern unter|Kurven importieren|"
                                "Kurven exportieren|-|Nach dem Schreiben prüfen|-|Beenden"));
    // Index 1 of the menu bar is "Bearbeiten", by the order asserted just above.
    EXPECT_EQ(texte(fenster->menuBar()->actions()[1]->menu()),
              QString::fromUtf8("Ausschneiden|Kopieren|Einfügen|Löschen|Alles Markieren|Rückgängig|"
                                "Wiederherstellen|-|Markieren|Punkt zeichnen|Punkt verschieben|"
                                "Punktkoordinaten ändern|Zeitbasis anzeigen|Punkt auflösen|Gerade teilen|"
                                "Zeitbasis ändern|Geradenlänge ändern|Zoom +|Zoom -|Zoom Markierung|"
                                "Zoom Gesammtkurve|-|Kurve bearbeiten|Im Hintergrund zeigen|-|Signal einfügen|"
                                "Markierung wiederholen ...|Markierung skalieren/verschieben ..."));
    EXPECT_EQ(texte(kind<QMenu>(fenster.get(), "KURVENDARSTELLUNG")), "Linien + Stufen|Linien|Stufen");
    // Undo and redo start dimmed, on the toolbar too (same action).
    EXPECT_FALSE(aktion("RUECKGAENGIG")->isEnabled());
    // The tool button is the widget the toolbar made for the same QAction, so its dimmed state and
    // tooltip follow that action.
    auto *knopf =
        qobject_cast<QToolButton *>(fenster->werkzeugleiste()->widgetForAction(aktion("RUECKGAENGIG")));
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_EQ(knopf->toolTip(), QString::fromUtf8("Rückgängig"));
    EXPECT_EQ(fenster->werkzeugleiste()->widgetForAction(aktion("LADEN"))->toolTip(), "Kurven Laden");
}

TEST_F(KurvenFenster, GraphClicksRunTheCheckedModesOperation) {
    // Drawing: the toolbar time base and the snapped value reach the model.
    fenster->setZeitbasis(3); // 1sek
    // With 1 s units, 2400 ms gives a segment of 2 units (2.4 becomes 2) and code 1234.4 snaps to
    // 1234.
    klick(Grafikmodus::PunktZeichnen, 2400, 1234.4);
    ASSERT_EQ(punkte().size(), 2u);
    EXPECT_EQ(punkte()[0].laenge, 2);
    EXPECT_EQ(punkte()[0].zeitbasis, 3);
    EXPECT_EQ(punkte()[1].y, 1234);
    EXPECT_TRUE(aktion("RUECKGAENGIG")->isEnabled());
    // Any edit through the graph marks the set as changed, which the unsaved-work question relies
    // on.
    EXPECT_TRUE(gKurvensatz.geaendert);

    // Splitting the 2 s segment in its middle.
    klick(Grafikmodus::GeradeTeilen, 1000, 0);
    // Splitting the 2-unit segment at 1 s leaves two 1-unit segments, hence three points and a
    // first length of 1.
    ASSERT_EQ(punkte().size(), 3u);
    EXPECT_EQ(punkte()[0].laenge, 1);

    // Deleting the point nearest to the click: the new middle one.
    klick(Grafikmodus::PunktAufloesen, 1000, punkte()[1].y);
    // Removing the middle point joins its two segments back into one of 2 units.
    ASSERT_EQ(punkte().size(), 2u);
    EXPECT_EQ(punkte()[0].laenge, 2);

    // The segment length dialog: 2 s -> 5 s.
    dialoge.fieldAnswers.push_back(std::vector<double>{0, 0, 5, 0});
    // The scripted field dialog answers with four values; the asserted new length 5 is the third
    // of them.
    klick(Grafikmodus::GeradenlaengeAendern, 500, 0);
    EXPECT_EQ(punkte()[0].laenge, 5);
    EXPECT_EQ(dialoge.shown.back().title, "Gerade 1");

    // The time base menu opens on the press, once: "100ms" for the first segment.
    dialoge.menuAnswers.push_back(1);
    // The mode is set by hand so that press, drag and release can be sent separately, to check
    // that the drag does not open a second menu.
    fenster->setModus(Grafikmodus::ZeitbasisAendern);
    fenster->grafikDruecken(500, 0);
    fenster->grafikZiehen(600, 0);
    fenster->grafikLoslassen(600, 0);
    EXPECT_EQ(dialoge.count("menu"), 1);
    EXPECT_EQ(punkte()[0].zeitbasis, 2);
    // Menu answer 1 sets time base 2 ("100ms"), and the 5 s segment keeps its duration: 5000 ms /
    // 100 ms = 50 units.
    EXPECT_EQ(punkte()[0].laenge, 50);

    // Moving the last point by dragging it up.
    fenster->setModus(Grafikmodus::PunktVerschieben);
    // After the 5 s segment the last point sits at 5000 ms with code 1234, so the press lands on
    // it.
    fenster->grafikDruecken(5000, 1234);
    fenster->grafikZiehen(5000, 3000);
    fenster->grafikLoslassen(5000, 3000);
    EXPECT_EQ(punkte()[1].y, 3000);

    // A refused edit shows its text and changes nothing.
    const curves::Punkte vorher = punkte();
    // 5000 ms is past the last point, on the closing segment, where a split does nothing and shows
    // no error.
    klick(Grafikmodus::GeradeTeilen, 5000, 0); // closing segment: nothing
    // Written straight into the model: a 1-unit segment cannot be halved, so the split at 5 ms
    // below is refused with an error dialog.
    gKurvensatz.kurve().punkte[0].laenge = 1;
    klick(Grafikmodus::GeradeTeilen, 5, 0);
    EXPECT_EQ(dialoge.shown.back().title, "Fehler");
    EXPECT_EQ(punkte().size(), vorher.size());

    // Undo through the menu item.
    aktion("RUECKGAENGIG")->trigger();
    EXPECT_EQ(punkte()[1].y, 1234);
    EXPECT_TRUE(aktion("WIEDERHERSTELLEN")->isEnabled());

    // Dragging in "Zeitbasis anzeigen" shows where the cursor is and the
    // time base of the segment under it; the curve stays.
    const curves::Punkte nachUndo = punkte();
    fenster->setModus(Grafikmodus::ZeitbasisAnzeigen);
    // Worked: 3723004.5 ms = 1 h (3600000) + 2 min (120000) + 3 s (3000) + 4.5 ms, and 2047.5 is
    // half of 4095, shown as 5.000 V.
    fenster->grafikDruecken(3723004.5, 2047.5);
    // Beyond the curve: the closing segment, "100ms" since the segment before it changed.
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "ZEITBASISANZEIGE")->text(), "100ms");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "STUNDEN")->text(), "1");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "MINUTEN")->text(), "2");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "SEKUNDEN")->text(), "3");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "MILLISEKUNDEN")->text(), "4.50");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "YWERT")->text(), "5.000 V");
    // The readouts follow the mouse during the drag, not just on the press: at 100 ms and code 0
    // they read 0 hours and 0.000 V.
    fenster->grafikZiehen(100, 0);
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "STUNDEN")->text(), "0");
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "YWERT")->text(), "0.000 V");
    fenster->grafikLoslassen(100, 0);
    // This mode only reads, so the points are the same after release as after the undo.
    EXPECT_EQ(punkte(), nachUndo);
}

TEST_F(KurvenFenster, RealMouseEventsReachTheGraphAtTheirCoordinates) {
    fenster->setZeitbasis(1);
    fenster->setModus(Grafikmodus::PunktZeichnen);
    QCustomPlot *g = fenster->grafik();
    // Pixels come from the axis mapping of the laid-out graph, and the int cast truncates, so the
    // results below are checked within a tolerance.
    const QPoint p(static_cast<int>(g->xAxis->coordToPixel(150)),
                   static_cast<int>(g->yAxis->coordToPixel(2048)));
    QTest::mousePress(g, Qt::LeftButton, {}, p);
    QTest::mouseRelease(g, Qt::LeftButton, {}, p);
    ASSERT_EQ(punkte().size(), 2u);
    // One pixel is about a millisecond and some 15 codes here.
    EXPECT_NEAR(punkte()[0].laenge, 15, 1);
    EXPECT_NEAR(punkte()[1].y, 2048, 30);
}

// The graph of the given pen colour, or nullptr.
QCPGraph *graphIn(QCustomPlot *plot, const QColor &farbe) {
    // Returns the first graph whose pen has exactly the given colour, so a test can pick out the
    // step or closing-segment graph without knowing the graph order.
    for (int i = 0; i < plot->graphCount(); ++i)
        if (plot->graph(i)->pen().color() == farbe)
            return plot->graph(i);
    return nullptr;
}

TEST_F(KurvenFenster, StepsAreTheDigitisedSegmentsAndStayDrawableWhenLong) {
    // 0 -> 4095 over three units of 10 ms: the box outputs 0, 1365, 2730.
    curves::Kurve &k = gKurvensatz.kurve();
    // Points are {y, laenge, zeitbasis}: code 0, then code 4095 after 3 units of 10 ms, with the
    // closing segment of 1 unit after it.
    k.punkte = {{0, 3, 1}, {4095, 1, 1}};
    fenster->neuZeichnen();
    QCPGraph *stufen = graphIn(fenster->grafik(), QColor(0, 0, 255));
    ASSERT_NE(stufen, nullptr);
    std::vector<std::pair<double, double>> daten;
    for (auto it = stufen->data()->constBegin(); it != stufen->data()->constEnd(); ++it)
        daten.emplace_back(it->key, it->value);
    // 4095 / 3 = 1365, so the steps are 0, 1365 and 2730 at 0, 10 and 20 ms, and 4095 is reached
    // at 30 ms.
    const std::vector<std::pair<double, double>> soll = {{0, 0}, {10, 1365}, {20, 2730}, {30, 4095}};
    EXPECT_EQ(daten, soll);
    // The lighter blue graph is the closing segment, drawn apart from the curve's own steps.
    ASSERT_NE(graphIn(fenster->grafik(), QColor(150, 150, 255)), nullptr); // the closing segment

    // 200 segments of 65535 units seen whole: millions of units, drawn
    // with a bounded number of steps.
    k.punkte.assign(200, curves::Kurvenpunkt{0, 65535, 1});
    for (size_t i = 0; i < k.punkte.size(); i += 2)
        k.punkte[i].y = 4095;
    // Zooming to the whole curve redraws with the new points, so the counts below are taken from
    // the whole view.
    aktion("ZOOMGESAMT")->trigger();
    int anzahl = 0;
    for (int i = 0; i < fenster->grafik()->graphCount(); ++i)
        anzahl += fenster->grafik()->graph(i)->dataCount();
    // Fewer than 50 points per segment across all graphs shows that long segments are not drawn
    // one step per unit.
    EXPECT_LT(anzahl, 200 * 50);
}

TEST_F(KurvenFenster, ADragMovesOnlyItsPreviewAndTheReleaseChangesTheCurve) {
    zweiPunkteZeichnen();
    struct Fall {
        Grafikmodus modus;
        double x0, y0, x1, y1;
    };
    // One drag per mode: drawing a new point, moving the point at (100, 2000), and marking
    // 50..150.
    const Fall faelle[] = {{Grafikmodus::PunktZeichnen, 400, 500, 450, 600},
                           {Grafikmodus::PunktVerschieben, 100, 2000, 120, 2500},
                           {Grafikmodus::Markieren, 50, 0, 150, 0}};
    for (const Fall &f : faelle) {
        fenster->setModus(f.modus);
        const curves::Punkte vorher = punkte();
        fenster->grafikDruecken(f.x0, f.y0);
        // A QPointer becomes null when the graph is deleted, so it shows whether the window
        // rebuilt the curve's graphs.
        const QPointer<QCPGraph> kurve = fenster->grafik()->graph(0);
        const int graphen = fenster->grafik()->graphCount();
        // Two moves make the preview update twice; the curve's graphs must survive both.
        fenster->grafikZiehen(f.x1 - 10, f.y1);
        fenster->grafikZiehen(f.x1, f.y1);
        // The curve's graphs stay as they are while the mouse moves.
        EXPECT_EQ(punkte(), vorher) << static_cast<int>(f.modus);
        EXPECT_FALSE(kurve.isNull()) << static_cast<int>(f.modus);
        EXPECT_EQ(fenster->grafik()->graphCount(), graphen) << static_cast<int>(f.modus);
        fenster->grafikLoslassen(f.x1, f.y1);
        EXPECT_TRUE(kurve.isNull()) << static_cast<int>(f.modus);
        // Marking changes only the mark, never the points.
        if (f.modus != Grafikmodus::Markieren) {
            EXPECT_NE(punkte(), vorher) << static_cast<int>(f.modus);
        }
    }
    // The mark from the last case ends where its drag was released.
    EXPECT_DOUBLE_EQ(gKurvensatz.markierung.ende, 150);
}

TEST_F(KurvenFenster, MarkingAndZoomToTheMark) {
    zweiPunkteZeichnen();
    fenster->setModus(Grafikmodus::Markieren);
    fenster->grafikDruecken(250, 0);
    fenster->grafikZiehen(150, 0);
    // The drag runs right to left; the mark still comes out with start below ende.
    fenster->grafikLoslassen(50, 0);
    EXPECT_TRUE(gKurvensatz.markierung.aktiv);
    EXPECT_DOUBLE_EQ(gKurvensatz.markierung.start, 50);
    EXPECT_DOUBLE_EQ(gKurvensatz.markierung.ende, 250);

    aktion("ZOOMMARKIERUNG")->trigger();
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtStart, 50);
    // The mark's inclusive end 250 becomes view end 249, and zooming to the mark clears it.
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 249);
    EXPECT_FALSE(gKurvensatz.markierung.aktiv);

    // "Alles Markieren" marks; choosing another mode clears the mark.
    aktion("ALLESMARKIEREN")->trigger();
    EXPECT_TRUE(gKurvensatz.markierung.aktiv);
    fenster->setModus(Grafikmodus::PunktZeichnen);
    EXPECT_FALSE(gKurvensatz.markierung.aktiv);
    EXPECT_TRUE(aktion("PUNKTZEICHNEN")->isChecked());
}

TEST_F(KurvenFenster, ZoomAndScrollMoveTheView) {
    zweiPunkteZeichnen(); // 310 ms long
    // A 1 ms view, which zoom plus cannot narrow any further.
    gKurvensatz.sichtStart = 7;
    gKurvensatz.sichtEnde = 7;
    aktion("ZOOMPLUS")->trigger();
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtStart, 7);
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 7);
    EXPECT_DOUBLE_EQ(fenster->grafik()->xAxis->range().lower, 7);
    // The axis runs one millisecond past the view end, so the inclusive last millisecond is drawn
    // whole.
    EXPECT_DOUBLE_EQ(fenster->grafik()->xAxis->range().upper, 8);

    aktion("ZOOMGESAMT")->trigger();
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 309);
    EXPECT_EQ(fenster->rollbalken()->value(), 0);

    // From 0..309, zoom plus keeps 206 ms starting at 51, so the scrollable range is 310 - 206 =
    // 104 ms.
    aktion("ZOOMPLUS")->trigger(); // 310 -> 206 ms from 51
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtStart, 51);
    EXPECT_EQ(fenster->rollbalken()->value(), 49); // 100 * 51 / 104
    // Setting the bar to its maximum scrolls to the curve's end: start 104 and end 309, keeping
    // the 206 ms span.
    fenster->rollbalken()->setValue(100);          // a click on the track
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtStart, 104);
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 309);
}

// Typed text -> what the curve takes, through the keyboard (Enter or Tab).
TEST_F(KurvenFenster, YZoomAndRestStateFields) {
    // Both fields take volts and are stored in codes, with 0..10 V over 0..4095.
    auto *min = kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMIN");
    auto *max = kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMAX");
    const auto &k = gKurvensatz.kurve();
    struct Zoom {
        ui::Zahlenfeld *feld;
        const char *text;
        int codeMin, codeMax;
        bool abgelehnt; // the fields show the stored view again
    } zooms[] = {
        {max, "5", 0, 2047, false},       {min, "5", 0, 2047, true}, // equal minimum and maximum
        {min, "2,5", 1023, 2047, false},  {max, "1", 1023, 2047, true}, // below the minimum
        {max, "12", 1023, 4095, false},
    };
    // Turns a code back into the volts a field shows, with three decimals: 2047 gives 4.999.
    auto inEinheit = [](int code) { return QString::number(code * 10.0 / 4095, 'f', 3); };
    for (const Zoom &z : zooms) {
        // Tab ends the input, so the value is taken when the field loses focus, not only on Enter.
        testsupport::eintippen(z.feld, z.text, testsupport::Abschluss::Tab);
        EXPECT_EQ(k.yAnsichtMin, z.codeMin) << z.text;
        EXPECT_EQ(k.yAnsichtMax, z.codeMax) << z.text;
        if (z.abgelehnt) {
            EXPECT_EQ(min->text(), inEinheit(z.codeMin)) << z.text;
            EXPECT_EQ(max->text(), inEinheit(z.codeMax)) << z.text;
        }
    }
    // The y axis works in codes, so its lower end is the stored minimum 1023, not 2.5 V.
    EXPECT_DOUBLE_EQ(fenster->grafik()->yAxis->range().lower, 1023);
    // Text that is no number: the field shows its value again.
    const QString vorher = min->text();
    testsupport::eintippen(min, "x");
    EXPECT_EQ(min->text(), vorher);

    // Cycles are whole numbers of 0..65535; a rest state above full scale is
    // clamped and written back in units.
    auto *zyklen = kind<ui::Zahlenfeld>(fenster.get(), "ZYKLEN");
    auto *ruhe = kind<ui::Zahlenfeld>(fenster.get(), "RUHEZUSTAND");
    struct Wert {
        ui::Zahlenfeld *feld;
        const char *text;
        int zyklen, ruhezustand;
    } werte[] = {
        {zyklen, "70000", 65535, 0}, {zyklen, "-1", 0, 0},     {zyklen, "3,7", 4, 0},
        {zyklen, "x", 4, 0},         {ruhe, "20", 4, 4095},    {ruhe, "2,5", 4, 1023},
    };
    for (const Wert &w : werte) {
        testsupport::eintippen(w.feld, w.text);
        EXPECT_EQ(k.zyklen, w.zyklen) << w.text;
        EXPECT_EQ(k.ruhezustand, w.ruhezustand) << w.text;
    }
    EXPECT_EQ(zyklen->text(), "4");
    EXPECT_TRUE(gKurvensatz.geaendert);
}

TEST_F(KurvenFenster, CurveSelectionKeepsEachCurvesFields) {
    auto *raster = kind<ui::Zahlenfeld>(fenster.get(), "YRASTER");
    zweiPunkteZeichnen();
    // The grid value is stored in the current curve, curve 1, and the field must show it again
    // when that curve is selected.
    raster->setValue(0.5);
    aktion("KURVE2")->trigger();
    // aktuell is zero-based: the "KURVE2" item selects index 1.
    EXPECT_EQ(gKurvensatz.aktuell, 1);
    EXPECT_DOUBLE_EQ(gKurvensatz.kurven[0].yRaster, 0.5);
    EXPECT_DOUBLE_EQ(raster->value(), 0.0);
    // Undo history is kept per curve: the dimmed state follows the curve that is selected.
    EXPECT_FALSE(aktion("RUECKGAENGIG")->isEnabled()); // curve 2 has no edits
    aktion("KURVE1")->trigger();
    EXPECT_DOUBLE_EQ(raster->value(), 0.5);
    EXPECT_TRUE(aktion("RUECKGAENGIG")->isEnabled());

    // A comment: the line shows its first line, at most 30 characters.
    dialoge.textAnswers.push_back(std::string("Sägezahn für den Prüfstand, Variante B\nzweite Zeile"));
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "KOMMENTAR"), Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().title, "Kommentar - Kurve 1");
    // Only the first line of the comment is shown, cut to 30 characters.
    EXPECT_EQ(kind<QLineEdit>(fenster.get(), "KOMMENTARZEILE")->text(),
              QString::fromUtf8("Sägezahn für den Prüfstand, Va"));
}

TEST_F(KurvenFenster, UnsavedWorkQuestion) {
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("probe.vxr").toStdString();
    struct Fall {
        // ergebnis 1 means the caller must abort; gespeichert means a file dialog ran and the file
        // was written.
        int antwort; // 1 Ja, 2 Nein, 3 Abbrechen
        int ergebnis;
        bool gespeichert;
    };
    for (const Fall f : {Fall{3, 1, false}, Fall{2, 0, false}, Fall{1, 0, true}}) {
        // A point is drawn first in every round, so the set is changed again after the previous
        // round's save or refusal.
        klick(Grafikmodus::PunktZeichnen, 100, 1000);
        ASSERT_TRUE(gKurvensatz.geaendert);
        dialoge.questionAnswers.push_back(f.antwort);
        dialoge.fileAnswers.push_back(pfad);
        EXPECT_EQ(AbbruchWeilKurvenNichtGespeichert(), f.ergebnis) << f.antwort;
        EXPECT_EQ(dialoge.shown.back().kind == "file", f.gespeichert);
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(pfad)), f.gespeichert) << f.antwort;
        // The Abbrechen and Nein rounds never take the queued path, so it is cleared here and
        // cannot answer a later file dialog.
        dialoge.fileAnswers.clear();
    }
    // After a save, the title carries the saved file's name and the changed flag is cleared.
    EXPECT_EQ(fenster->titel(), "Kurvengenerator - probe.vxr");
    EXPECT_FALSE(gKurvensatz.geaendert);
    // Nothing unsaved: no question.
    const size_t gezeigt = dialoge.shown.size();
    EXPECT_EQ(AbbruchWeilKurvenNichtGespeichert(), 0);
    EXPECT_EQ(dialoge.shown.size(), gezeigt);

    // "Neu" asks first; "Abbrechen" keeps the curve.
    klick(Grafikmodus::PunktZeichnen, 400, 1000);
    const size_t anzahl = punkte().size();
    dialoge.questionAnswers.push_back(3);
    aktion("NEU")->trigger();
    EXPECT_EQ(punkte().size(), anzahl);
    dialoge.questionAnswers.push_back(2);
    aktion("NEU")->trigger();
    EXPECT_EQ(punkte().size(), 1u);
    EXPECT_EQ(fenster->titel(), "Kurvengenerator");

    // Loading the saved file brings its curve, zoomed whole, and its title.
    // "Neu" leaves the curves modified, so loading asks again.
    dialoge.questionAnswers.push_back(2);
    dialoge.fileAnswers.push_back(pfad);
    aktion("LADEN")->trigger();
    EXPECT_EQ(fenster->titel(), "Kurvengenerator - probe.vxr");
    EXPECT_GT(punkte().size(), 1u);
    // Loading zooms to the whole curve: the view ends one millisecond before the curve's duration.
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, curves::Kurvendauer(gKurvensatz.kurve()) - 1);
}

TEST_F(KurvenFenster, SendAndReadThroughTheWindow) {
    // The window is connected to the simulator, so the send below reaches a simulated box.
    verbinden();
    zweiPunkteZeichnen();
    const curves::Punkte gezeichnet = punkte();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "SENDEN"), Qt::LeftButton);
    // fehler collects the error display's codes; 0 means the exchange succeeded.
    ASSERT_FALSE(fehler.empty());
    EXPECT_EQ(fehler.back(), 0);
    int modus = 0;
    simulator->withLine([&](sim::Line &l) { modus = l.box('1')->mode; });
    // After the send, of the two masked mode bits 0x04 is set and 0x02 is clear.
    EXPECT_EQ(modus & 0x06, 0x04);
    EXPECT_EQ(dialoge.titles().back(), "Daten senden");

    dialoge.questionAnswers.push_back(2); // "Neu" without saving
    aktion("NEU")->trigger();
    ASSERT_EQ(punkte().size(), 1u);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "LESEN"), Qt::LeftButton);
    EXPECT_EQ(fehler.back(), 0);
    EXPECT_EQ(punkte(), gezeichnet);
    EXPECT_EQ(fenster->titel(), "Kurvengenerator");
    // 309 is the whole 310 ms curve, so reading zooms like loading does.
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 309); // zoomed to the whole curve
}

TEST_F(KurvenFenster, FailedReadsLeaveCurvesAndView) {
    zweiPunkteZeichnen();
    const curves::Punkte vorher = punkte();
    // Without a port the code pops up.
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "LESEN"), Qt::LeftButton);
    ASSERT_FALSE(dialoge.shown.empty());
    // With no port the read fails before any exchange and shows its code in an error dialog.
    EXPECT_EQ(dialoge.shown.back().title, "Fehler #122418");

    // A box holding no curves: the error display says so.
    verbinden();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "LESEN"), Qt::LeftButton);
    EXPECT_EQ(fehler.back(), -1018404);
    EXPECT_EQ(punkte(), vorher);
    // The failed read keeps both the points and the view, which still ends at 200.
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 200);
}

TEST_F(KurvenFenster, SettingsKeysAndFallBacks) {
    struct Fall {
        const char *text;
        int darstellung;
        std::array<bool, 4> hintergrund;
    };
    const Fall faelle[] = {
        {"[kurven]\r\ndarstellung = 7\r\nhintergrund2 = 1\r\n",
         curves::kLinienUndStufen,
         {false, true, false, false}},
        {"[kurven]\r\ndarstellung = 2\r\nhintergrund1 = 1\r\nhintergrund4 = 1\r\n",
         curves::kStufen,
         {true, false, false, true}},
        {"[kurven]\r\ndarstellung = 1\r\n", curves::kLinien, {false, false, false, false}},
        {"[kurven]\r\ndarstellung = 0\r\n", curves::kLinienUndStufen, {false, false, false, false}},
    };
    for (const Fall &f : faelle) {
        // Each case starts with every background off, so absent keys must leave them off and no
        // case depends on the one before.
        for (int i = 0; i < 4; ++i)
            fenster->setHintergrund(i, false);
        shell::IniFile ini;
        ASSERT_EQ(ini.parse(f.text), shell::kIniOk);
        EXPECT_EQ(ReadIniKurvenpanel(ini), 0);
        EXPECT_EQ(fenster->darstellung(), f.darstellung) << f.text;
        // The checked menu item must agree with the stored display, through the action named
        // DARSTELLUNG plus its number.
        EXPECT_TRUE(aktion(QString("DARSTELLUNG%1").arg(f.darstellung).toLatin1())->isChecked()) << f.text;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fenster->hintergrund(i), f.hintergrund[i]) << f.text << i;
            EXPECT_EQ(aktion(QString("HINTERGRUND%1").arg(i + 1).toLatin1())->isChecked(), f.hintergrund[i]);
        }
    }

    fenster->setHintergrund(2, true);
    fenster->setDarstellung(curves::kStufen);
    shell::IniFile ini;
    // Writing the settings produces keys that a later read takes back: kStufen is stored as 2 and
    // background index 2 as hintergrund3.
    EXPECT_EQ(WriteIniKurvenpanel(ini), 0);
    int wert = -1;
    // GetInt returns 1 when the key exists, so each ASSERT also checks that the key was written.
    ASSERT_EQ(ini.GetInt("kurven", "darstellung", wert), 1);
    EXPECT_EQ(wert, 2);
    ASSERT_EQ(ini.GetInt("kurven", "hintergrund3", wert), 1);
    EXPECT_EQ(wert, 1);
    ASSERT_EQ(ini.GetInt("kurven", "hintergrund1", wert), 1);
    EXPECT_EQ(wert, 0);
}

TEST_F(KurvenFenster, DirectHelpShowsTextsInsteadOfActing) {
    verbinden();
    fehler.clear();
    // Turning direct help on shows a help dialog at once.
    ui::setDirekthilfe(true);
    EXPECT_EQ(dialoge.shown.back().kind, "help");

    QTest::mouseClick(kind<QPushButton>(fenster.get(), "SENDEN"), Qt::LeftButton);
    EXPECT_EQ(
        dialoge.shown.back().text,
        "Überträgt die Kurven zur VRX-2.\nDie bis dahin in der VRX-2 gespeicherten\nKurven werden damit "
        "überschrieben.");
    int modus = -1;
    simulator->withLine([&](sim::Line &l) { modus = l.box('1')->mode; });
    // Bit 0x04 stays clear and fehler stays empty: the click showed text and started no transfer.
    EXPECT_EQ(modus & 0x04, 0);
    EXPECT_TRUE(fehler.empty()); // no exchange was started

    // A click on the graph explains it and draws nothing.
    QCustomPlot *g = fenster->grafik();
    QTest::mouseClick(g, Qt::LeftButton, {}, g->axisRect()->rect().center());
    EXPECT_TRUE(dialoge.shown.back().text.starts_with("Graphische Darstellung der Kurven"));
    // The help click drew nothing: the curve still has only its starting point.
    EXPECT_EQ(punkte().size(), 1u);

    // A toolbar button shares its menu item's text.
    auto *zoom = fenster->knopf(aktion("ZOOMPLUS"));
    QTest::mouseClick(zoom, Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().text, "Vergrößert die Grafik.");
    // The toolbar zoom only showed its text; the view end is still 200.
    EXPECT_DOUBLE_EQ(gKurvensatz.sichtEnde, 200);

    // The toolbar's "?" ends the mode.
    QTest::mouseClick(kind<QAbstractButton>(fenster.get(), "DIREKTHILFE2"), Qt::LeftButton);
    // The toolbar's second help button ends the mode and clears the global flag.
    EXPECT_FALSE(gHilfeAktiv);
}

TEST_F(KurvenFenster, RescalingShowsTheOutputsUnit) {
    zweiPunkteZeichnen();
    // Full scale of output 1 is 1000 mBar, so code 4095 is shown as 1000 in the y fields.
    gKonfig.outskalamax[0] = 1000.0;
    config::EinheitSetzen(gKonfig.outeinheit[0], "mBar");
    Kurvenpanel_SkaliereYAchse();
    EXPECT_EQ(fenster->grafik()->yAxis->label(), "mBar");
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "YZOOMMAX")->value(), 1000.0);
    EXPECT_NE(fenster->findChild<QLabel *>()->parent(), nullptr);

    // The picture is only taken when the environment variable names a folder, so a normal run
    // writes no file.
    if (const char *dir = std::getenv("VRX2_SCREENSHOT_DIR")) {
        // A background curve and a change of time base, to see all colours.
        fenster->kurveWaehlen(1);
        klick(Grafikmodus::PunktZeichnen, 60, 3500);
        klick(Grafikmodus::PunktZeichnen, 250, 500);
        fenster->kurveWaehlen(0);
        fenster->setZeitbasis(2);
        klick(Grafikmodus::PunktZeichnen, 500, 3000);
        fenster->setHintergrund(1, true);
        aktion("ZOOMGESAMT")->trigger();
        fenster->setModus(Grafikmodus::ZeitbasisAnzeigen);
        // A press in the time-base display mode fills the readouts, so they appear in the picture.
        fenster->grafikDruecken(350, 2000);
        fenster->grab().save(QString(dir) + "/kurvengenerator.png");
    }
}

} // namespace

// Runs the tests through the window-test support's own runner.
int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
