// The characteristic window's comfort as a person uses it: the wheel zooms
// about the mouse, a middle-button or Ctrl + left drag moves the view, a
// press in the overview centres it; the arrow keys move the picked point by
// one code and Delete removes the marked points, on the focused graph only;
// the usual shortcuts; the title's marker of unsaved work; the graph as a
// picture and on paper.

// The simulator first: its headers use "slots" as a name, which Qt defines
// as a macro.
#include "sim/simulator.h"

#include "characteristic/kennl_window.h"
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
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using kennlinie::Modus;
using kennlinie::XBereich;
using testsupport::kind;

class KennlKomfort : public testsupport::FensterTest<kennlinie::KennlWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KennlinienpanelInit));
        graph = fenster->graph();
        klein = fenster->graphKlein();
        // (0, 0), (1000, 2000), (3000, 4000).
        fenster->modell().points = {{0, 1000, 0}, {2000, 2000, 0}, {4000, 1, 0}};
        fenster->neuZeichnen();
        // Keys reach only the active window's focused widget.
        fenster->activateWindow();
        QApplication::setActiveWindow(fenster.get());
        dialoge.shown.clear();
    }

    // X and Y of every point.
    kennltest::XY punkte() const { return kennltest::PunkteXY(fenster->modell().points); }
    using P = kennltest::XY;

    QPoint pixel(double x, double y) { return testsupport::pixelIn(graph, x, y); }
    // A pixel in the middle of the plot area's height above input code x.
    QPoint ueber(QCustomPlot *p, double x) {
        p->replot();
        return {static_cast<int>(std::lround(p->xAxis->coordToPixel(x))), p->axisRect()->center().y()};
    }

    // Wheel notches at a place, as the window system sends them.
    static void rad(QWidget *w, QPoint wo, int rasten) {
        QWheelEvent ev(wo, w->mapToGlobal(wo), QPoint(), QPoint(0, 120 * rasten), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&ev);
        QApplication::sendEvent(w, &ev);
    }
    // A move with the buttons held, as a drag sends it.
    static void ziehenNach(QWidget *w, QPoint wo, Qt::MouseButtons knoepfe, Qt::KeyboardModifiers mod = {}) {
        QMouseEvent ev(QEvent::MouseMove, wo, w->mapToGlobal(wo), Qt::NoButton, knoepfe, mod);
        QApplication::sendEvent(w, &ev);
    }

    // The frame of the visible range in the overview, in input codes.
    std::pair<double, double> rahmen() const {
        for (int i = 0; i < klein->itemCount(); ++i)
            if (auto *r = qobject_cast<QCPItemRect *>(klein->item(i));
                r && r->pen().color() == QColor(255, 0, 0))
                return {r->topLeft->coords().x(), r->bottomRight->coords().x()};
        ADD_FAILURE() << "no frame in the overview";
        return {};
    }

    // The view, the scroll bar and the overview's frame agree on b.
    void zeigt(XBereich b, const char *wo) {
        EXPECT_EQ(fenster->xBereich().xmin, b.xmin) << wo;
        EXPECT_EQ(fenster->xBereich().xmax, b.xmax) << wo;
        EXPECT_DOUBLE_EQ(graph->xAxis->range().lower, b.xmin) << wo;
        EXPECT_DOUBLE_EQ(graph->xAxis->range().upper, b.xmax + 1.0) << wo;
        const auto st = kennlinie::ScrollStandVon(b);
        EXPECT_EQ(fenster->scrollbar()->pageStep(), st.seite) << wo;
        EXPECT_EQ(fenster->scrollbar()->value(), st.position) << wo;
        EXPECT_EQ(rahmen(), std::make_pair(double(b.xmin), b.xmax + 1.0)) << wo;
    }

    // "Punkt verschieben", then a click on point i picks it (and, as every
    // click of that mode, moves it to the click). Returns its place then.
    std::pair<long, int> waehlen(int i) {
        fenster->setModus(Modus::Verschieben);
        const auto p = punkte()[static_cast<std::size_t>(i)];
        // A point on the plot area's edge is clicked just inside it.
        const QRect innen = graph->axisRect()->rect().adjusted(1, 1, -1, -1);
        const QPoint wo = pixel(p.first, p.second);
        QTest::mouseClick(graph, Qt::LeftButton, {},
                          {std::clamp(wo.x(), innen.left(), innen.right()),
                           std::clamp(wo.y(), innen.top(), innen.bottom())});
        EXPECT_EQ(graph, QApplication::focusWidget()) << "the click gives the graph the keyboard";
        EXPECT_EQ(fenster->gewaehlterPunkt(), i);
        return punkte()[static_cast<std::size_t>(i)];
    }

    QAction *dateiAktion(const char *text) const {
        for (QAction *a : fenster->dateiMenu()->actions())
            if (a->text() == QString::fromUtf8(text))
                return a;
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }

    QCustomPlot *graph = nullptr;
    QCustomPlot *klein = nullptr;
};

// --- looking around with the mouse -----------------------------------------------

TEST_F(KennlKomfort, TheWheelZoomsAboutTheCodeUnderTheMouse) {
    struct Fall {
        const char *name;
        XBereich vorher;
        double x;
        int rasten;
        XBereich nachher;
    } faelle[] = {
        // 4095 codes to 2730, code 1000 keeps its share of the view on its left.
        {"one notch in", {0, 4094}, 1000, 1, {333, 3062}},
        {"two notches in", {0, 4094}, 2000, 2, {1111, 2930}},
        {"one notch out returns", {333, 3062}, 1000, -1, {0, 4094}},
        {"out at the whole range stays", {0, 4094}, 3000, -1, {0, 4094}},
        {"out near the end stops at 4094", {4000, 4094}, 4050, -1, {3952, 4094}},
        {"in on a few codes keeps one", {100, 101}, 100.5, 3, {100, 100}},
    };
    for (const Fall &f : faelle) {
        fenster->setXBereich(f.vorher);
        const QPoint wo = ueber(graph, f.x);
        const double unterDerMaus = graph->xAxis->pixelToCoord(wo.x());
        rad(graph, wo, f.rasten);
        // The mouse sits on a whole pixel, which is a few codes wide in a
        // wide view.
        EXPECT_EQ(fenster->xBereich().spanne(), f.nachher.spanne()) << f.name;
        EXPECT_NEAR(fenster->xBereich().xmin, f.nachher.xmin, 3) << f.name;
        zeigt(fenster->xBereich(), f.name);
        // The code under the mouse stays under it (to a code's rounding).
        if (f.nachher.spanne() < f.vorher.spanne()) {
            EXPECT_NEAR(graph->xAxis->pixelToCoord(wo.x()), unterDerMaus, 1.0) << f.name;
        }
    }
    // Over the axis labels, beside the plot area, the wheel does nothing.
    fenster->setXBereich({0, 4094});
    for (const QPoint &p : testsupport::nebenDemPlotbereich(graph))
        rad(graph, p, 1);
    zeigt({0, 4094}, "beside the plot area");
    // Nor in direct help, where it only explains.
    ui::setDirekthilfe(true);
    rad(graph, ueber(graph, 1000), 1);
    ui::setDirekthilfe(false);
    zeigt({0, 4094}, "in direct help");
    EXPECT_FALSE(fenster->modell().modified);
}

TEST_F(KennlKomfort, AMiddleOrCtrlLeftDragMovesTheViewAndEditsNothing) {
    struct Fall {
        const char *name;
        Qt::MouseButton knopf;
        Qt::KeyboardModifiers mod;
        Modus modus;
    } faelle[] = {
        {"middle button", Qt::MiddleButton, {}, Modus::Zeichnen},
        {"Ctrl + left while marking", Qt::LeftButton, Qt::ControlModifier, Modus::Markieren},
        {"Ctrl + left while drawing", Qt::LeftButton, Qt::ControlModifier, Modus::Zeichnen},
        {"Ctrl + left while moving points", Qt::LeftButton, Qt::ControlModifier, Modus::Verschieben},
    };
    for (const Fall &f : faelle) {
        fenster->setModus(f.modus);
        fenster->setXBereich({1000, 1999});
        const auto vorher = punkte();
        const QPoint druck = ueber(graph, 1500);
        const QPoint weiter = ueber(graph, 1700);
        const QPoint los = ueber(graph, 1300);
        const double gepackt = graph->xAxis->pixelToCoord(druck.x());
        QTest::mousePress(graph, f.knopf, f.mod, druck);
        // The picture follows the mouse: the code pressed on stays under it.
        // 200 codes to the right shows what lay 200 codes further left.
        ziehenNach(graph, weiter, f.knopf, f.mod);
        EXPECT_NEAR(fenster->xBereich().xmin, 800, 2) << f.name;
        EXPECT_NEAR(graph->xAxis->pixelToCoord(weiter.x()), gepackt, 1.0) << f.name;
        // On the way back the view is counted from the press.
        ziehenNach(graph, los, f.knopf, f.mod);
        QTest::mouseRelease(graph, f.knopf, f.mod, los);
        EXPECT_NEAR(fenster->xBereich().xmin, 1200, 2) << f.name;
        EXPECT_NEAR(graph->xAxis->pixelToCoord(los.x()), gepackt, 1.0) << f.name;
        EXPECT_EQ(fenster->xBereich().spanne(), 1000) << f.name;
        zeigt(fenster->xBereich(), f.name);
        EXPECT_EQ(punkte(), vorher) << f.name;
        EXPECT_FALSE(fenster->modell().markierung.sichtbar) << f.name;
        EXPECT_FALSE(fenster->modell().modified) << f.name;
        EXPECT_TRUE(dialoge.shown.empty()) << f.name;
    }
    // Dragged past the start, the view stops at code 0.
    fenster->setXBereich({100, 1099});
    const QPoint von = ueber(graph, 200), bis = ueber(graph, 900);
    QTest::mousePress(graph, Qt::MiddleButton, {}, von);
    ziehenNach(graph, bis, Qt::MiddleButton);
    QTest::mouseRelease(graph, Qt::MiddleButton, {}, bis);
    zeigt({0, 999}, "stopped at the start");
}

TEST_F(KennlKomfort, APressInTheOverviewCentresTheViewAndFollowsTheHeldMouse) {
    fenster->setXBereich({0, 999});
    QTest::mousePress(klein, Qt::LeftButton, {}, ueber(klein, 2500));
    const auto mitte = [&] { return (fenster->xBereich().xmin + fenster->xBereich().xmax + 1) / 2.0; };
    EXPECT_EQ(fenster->xBereich().spanne(), 1000);
    // One overview pixel is several codes.
    const double proPixel = 4095.0 / klein->axisRect()->width();
    EXPECT_NEAR(mitte(), 2500, proPixel + 1);
    zeigt(fenster->xBereich(), "after the press");
    ziehenNach(klein, ueber(klein, 3200), Qt::LeftButton);
    EXPECT_NEAR(mitte(), 3200, proPixel + 1);
    // Near the end the view stops at the last code.
    ziehenNach(klein, ueber(klein, 4090), Qt::LeftButton);
    QTest::mouseRelease(klein, Qt::LeftButton, {}, ueber(klein, 4090));
    zeigt({3095, 4094}, "at the end");
    // A move without the button held is only a move.
    ziehenNach(klein, ueber(klein, 1000), Qt::NoButton);
    zeigt({3095, 4094}, "mouse moved without a button");
    EXPECT_FALSE(fenster->modell().modified);
}

// --- keyboard ----------------------------------------------------------------------

TEST_F(KennlKomfort, ArrowKeysMoveThePickedPointByOneCodeEachAnUndoStep) {
    const auto [x, y] = waehlen(1);
    const int schritte = fenster->modell().undoCount;
    struct Fall {
        Qt::Key taste;
        long x;
        int y;
    } faelle[] = {{Qt::Key_Right, x + 1, y},
                  {Qt::Key_Right, x + 2, y},
                  {Qt::Key_Up, x + 2, y + 1},
                  {Qt::Key_Left, x + 1, y + 1},
                  {Qt::Key_Down, x + 1, y}};
    for (const Fall &f : faelle) {
        QTest::keyClick(graph, f.taste);
        EXPECT_EQ(punkte()[1], std::make_pair(f.x, f.y)) << f.taste;
    }
    // The neighbours stay where they were.
    EXPECT_EQ(punkte()[0], std::make_pair(0L, 0));
    EXPECT_EQ(punkte()[2], std::make_pair(3000L, 4000));
    EXPECT_EQ(fenster->modell().undoCount, std::min(schritte + 5, kennlinie::kUndoPlaetze));
    // The fields beside the graph show where the point is now (1 V per
    // 409.5 codes on the standard scales).
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "KOORDY")->value(), y * 10.0 / 4095, 0.01);
    // Undo takes back one key at a time, and the point stays picked.
    QTest::keyClick(graph, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(punkte()[1], std::make_pair(x + 1, y + 1));
    QTest::keyClick(graph, Qt::Key_Right);
    EXPECT_EQ(punkte()[1], std::make_pair(x + 2, y + 1));
}

TEST_F(KennlKomfort, ArrowKeysIgnoreTheGridAndKeepThePointsRules) {
    // A grid of 1 V in X and Y (409.5 codes): a click snaps to it, a key does not.
    testsupport::eintippen(kind<ui::Zahlenfeld>(fenster.get(), "XRASTER"), "1");
    testsupport::eintippen(kind<ui::Zahlenfeld>(fenster.get(), "YRASTER"), "1");
    const auto [x, y] = waehlen(1);
    QTest::keyClick(graph, Qt::Key_Right);
    QTest::keyClick(graph, Qt::Key_Up);
    EXPECT_EQ(punkte()[1], std::make_pair(x + 1, y + 1));

    // Where the point cannot go, it stays and no undo step is spent.
    struct Fall {
        const char *name;
        kennlinie::Punkte punkte;
        int i;
        Qt::Key taste;
    } faelle[] = {
        {"point 0 keeps X 0", {{0, 1000, 0}, {2000, 2000, 0}, {4000, 1, 0}}, 0, Qt::Key_Right},
        {"point 0 cannot go left", {{0, 1000, 0}, {2000, 2000, 0}, {4000, 1, 0}}, 0, Qt::Key_Left},
        {"not onto the left neighbour", {{0, 1, 0}, {2000, 4094, 0}, {4000, 1, 0}}, 1, Qt::Key_Left},
        {"not onto the right neighbour", {{0, 4094, 0}, {2000, 1, 0}, {4000, 1, 0}}, 1, Qt::Key_Right},
        {"the last point not beyond 4095", {{0, 1000, 0}, {2000, 3095, 0}, {4000, 1, 0}}, 2, Qt::Key_Right},
        {"not above output code 4095", {{0, 1000, 0}, {4095, 2000, 0}, {4000, 1, 0}}, 1, Qt::Key_Up},
        {"not below output code 0", {{0, 1000, 0}, {0, 2000, 0}, {4000, 1, 0}}, 1, Qt::Key_Down},
    };
    for (const Fall &f : faelle) {
        waehlen(f.i);
        // The same number of points keeps the pick.
        fenster->modell().points = f.punkte;
        fenster->neuZeichnen();
        dialoge.shown.clear();
        const auto vorher = punkte();
        const int schritte = fenster->modell().undoCount;
        const int ring = fenster->modell().ringPosition;
        QTest::keyClick(graph, f.taste);
        EXPECT_EQ(punkte(), vorher) << f.name;
        EXPECT_EQ(fenster->modell().undoCount, schritte) << f.name;
        EXPECT_EQ(fenster->modell().ringPosition, ring) << f.name;
        EXPECT_TRUE(dialoge.shown.empty()) << f.name << ": " << dialoge.shown.front().text;
    }
}

TEST_F(KennlKomfort, ArrowKeysActOnlyOnAPickedPointInItsModeAndLeaveFieldsAlone) {
    // Nothing picked yet: no key moves anything.
    fenster->setModus(Modus::Verschieben);
    graph->setFocus(Qt::MouseFocusReason);
    const auto vorher = punkte();
    for (Qt::Key t : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(graph, t);
    EXPECT_EQ(punkte(), vorher);

    // Another mode lets the pick go.
    auto gewaehlt = waehlen(1);
    fenster->modusAction(Modus::Markieren)->trigger();
    EXPECT_EQ(fenster->gewaehlterPunkt(), -1);
    QTest::keyClick(graph, Qt::Key_Right);
    EXPECT_EQ(punkte()[1], gewaehlt);

    // A point drawn or deleted changes which point an index means: the pick goes.
    gewaehlt = waehlen(1);
    fenster->modell().points.push_back({100, 1, 0});
    QTest::keyClick(graph, Qt::Key_Right);
    EXPECT_EQ(punkte()[1], gewaehlt);
    fenster->modell().points.pop_back();

    // In a numeric field the arrows and Delete act on the field.
    gewaehlt = waehlen(1);
    fenster->allesMarkieren();
    auto *nr = kind<ui::Zahlenfeld>(fenster.get(), "KURVENNR");
    QTest::mouseClick(nr, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), nr);
    QTest::keyClick(nr, Qt::Key_Up);
    QTest::keyClick(nr, Qt::Key_Delete);
    EXPECT_EQ(nr->value(), 2.0);
    EXPECT_EQ(punkte()[1], gewaehlt);
    EXPECT_EQ(punkte().size(), 3u);
}

TEST_F(KennlKomfort, AMovedPointTakesTheViewAlong) {
    const auto [x, y] = waehlen(1);
    fenster->setXBereich({static_cast<int>(x) - 99, static_cast<int>(x)});
    QTest::keyClick(graph, Qt::Key_Right);
    EXPECT_EQ(punkte()[1].first, x + 1);
    zeigt({static_cast<int>(x) - 98, static_cast<int>(x) + 1}, "followed to the right");
}

TEST_F(KennlKomfort, DeleteRemovesTheMarkedPointsAsOneUndoStep) {
    // A mark dragged with the mouse over points 1 and 2.
    fenster->setModus(Modus::Markieren);
    const QPoint von = ueber(graph, 900), bis = ueber(graph, 3500);
    QTest::mousePress(graph, Qt::LeftButton, {}, von);
    ziehenNach(graph, von, Qt::LeftButton);
    ziehenNach(graph, bis, Qt::LeftButton);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, bis);
    ASSERT_TRUE(fenster->modell().markierung.sichtbar);
    ASSERT_EQ(QApplication::focusWidget(), graph);
    QTest::keyClick(graph, Qt::Key_Delete);
    EXPECT_EQ(punkte(), (P{{0, 0}}));
    EXPECT_EQ(fenster->titelText(), "Kennlinienregler *");
    QTest::keyClick(graph, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(punkte(), (P{{0, 0}, {1000, 2000}, {3000, 4000}}));
    // The menu item does the same.
    QAction *loeschen = nullptr;
    for (QAction *a : graph->actions())
        loeschen = a->text() == QString::fromUtf8("Markierte Punkte löschen") ? a : loeschen;
    ASSERT_NE(loeschen, nullptr);
    loeschen->trigger();
    EXPECT_EQ(punkte(), (P{{0, 0}}));
    QTest::keyClick(graph, Qt::Key_Z, Qt::ControlModifier);

    // A mark over every point: refused like the last point.
    fenster->allesMarkieren();
    QTest::keyClick(graph, Qt::Key_Delete);
    EXPECT_EQ(punkte().size(), 3u);
    ASSERT_EQ(dialoge.messageTexts().size(), 1u);
    EXPECT_EQ(dialoge.messageTexts()[0], "Letzter Punkt kann nicht gelöscht werden");
}

TEST_F(KennlKomfort, TheUsualShortcutsRunTheMenuCommands) {
    QTemporaryDir dir;
    graph->setFocus(Qt::MouseFocusReason);
    const auto taste = [&](int k, Qt::KeyboardModifiers mod = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mod);
    };
    // Zoom: Ctrl++ (also Ctrl+= without Shift), Ctrl+-, Ctrl+0.
    taste(Qt::Key_Plus);
    zeigt({682, 3411}, "Ctrl++");
    taste(Qt::Key_Equal);
    zeigt(kennlinie::ZoomPlus({682, 3411}), "Ctrl+=");
    taste(Qt::Key_Minus);
    zeigt(kennlinie::ZoomMinus(kennlinie::ZoomPlus({682, 3411})), "Ctrl+-");
    taste(Qt::Key_0);
    zeigt({0, 4094}, "Ctrl+0");

    // Undo and both spellings of redo.
    fenster->setModus(Modus::Zeichnen);
    QTest::mouseClick(graph, Qt::LeftButton, {}, pixel(3500, 1000));
    ASSERT_EQ(punkte().size(), 4u);
    taste(Qt::Key_Z);
    EXPECT_EQ(punkte().size(), 3u);
    taste(Qt::Key_Y);
    EXPECT_EQ(punkte().size(), 4u);
    taste(Qt::Key_Z);
    taste(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(punkte().size(), 4u);

    // Ctrl+A marks everything, Ctrl+S saves, Ctrl+N starts anew.
    fenster->setModus(Modus::Markieren);
    taste(Qt::Key_A);
    EXPECT_TRUE(fenster->modell().markierung.sichtbar);
    const QString datei = dir.filePath("k.vxe");
    dialoge.fileAnswers.push_back(datei.toStdString());
    taste(Qt::Key_S);
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_FALSE(fenster->modell().modified);
    taste(Qt::Key_N);
    EXPECT_EQ(punkte(), (P{{0, 4095}}));

    // In direct help a shortcut runs nothing.
    fenster->modell().points = {{0, 1000, 0}, {2000, 1, 0}};
    ui::setDirekthilfe(true);
    taste(Qt::Key_Plus);
    taste(Qt::Key_N);
    ui::setDirekthilfe(false);
    zeigt({0, 4094}, "help mode");
    EXPECT_EQ(punkte().size(), 2u);
}

// --- title, picture, print -------------------------------------------------------

TEST_F(KennlKomfort, TheTitleMarksUnsavedWorkUntilItIsSaved) {
    QTemporaryDir dir;
    EXPECT_EQ(fenster->titelText(), "Kennlinienregler");
    EXPECT_FALSE(fenster->isWindowModified());
    // A point drawn with the mouse.
    fenster->setModus(Modus::Zeichnen);
    QTest::mouseClick(graph, Qt::LeftButton, {}, pixel(3500, 1000));
    EXPECT_EQ(fenster->titelText(), "Kennlinienregler *");
    EXPECT_TRUE(fenster->isWindowModified());
    // Saved: the file's name, no marker.
    dialoge.fileAnswers.push_back(dir.filePath("k.vxe").toStdString());
    fenster->speichern(false);
    EXPECT_EQ(fenster->titelText(), "Kennlinienregler - k.vxe");
    EXPECT_FALSE(fenster->isWindowModified());
    // Each kind of change brings it back, and each save takes it away.
    const std::pair<const char *, std::function<void()>> aenderungen[] = {
        {"arrow key",
         [&] {
             waehlen(1);
             fenster->speichern(false); // the pick's click moved it
             QTest::keyClick(graph, Qt::Key_Up);
         }},
        {"undo", [&] { QTest::keyClick(graph, Qt::Key_Z, Qt::ControlModifier); }},
        {"comment",
         [&] {
             dialoge.textAnswers.push_back(std::string("Pumpe"));
             fenster->kommentarBearbeiten();
         }},
        {"delete",
         [&] {
             fenster->setModus(Modus::Markieren);
             fenster->modell().markierung = {false, false, true, 900, 1100};
             graph->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(graph, Qt::Key_Delete);
         }},
    };
    for (const auto &[name, aendern] : aenderungen) {
        ASSERT_EQ(fenster->titelText(), "Kennlinienregler - k.vxe") << name;
        aendern();
        EXPECT_EQ(fenster->titelText(), "Kennlinienregler - k.vxe *") << name;
        QTest::keyClick(graph, Qt::Key_S, Qt::ControlModifier);
    }
    // Loading the file shows it unmodified.
    fenster->modell().modified = true;
    dialoge.questionAnswers.push_back(2);
    dialoge.fileAnswers.push_back(dir.filePath("k.vxe").toStdString());
    fenster->laden();
    EXPECT_EQ(fenster->titelText(), "Kennlinienregler - k.vxe");
}

TEST_F(KennlKomfort, TheGraphIsSavedAsAPictureOfTheChosenSizeOrAsPdf) {
    QTemporaryDir dir;
    QAction *bild = dateiAktion("Grafik als Bild speichern ...");
    ASSERT_NE(bild, nullptr);
    const QString png = dir.filePath("k.png");
    dialoge.fileAnswers.push_back(png.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{640, 400});
    bild->trigger();
    QImage i(png);
    ASSERT_FALSE(i.isNull());
    EXPECT_EQ(i.size(), QSize(640, 400));
    // The characteristic is in it: a blue or red pixel somewhere.
    bool farbig = false;
    for (int y = 0; y < i.height() && !farbig; ++y)
        for (int x = 0; x < i.width() && !farbig; ++x) {
            const QColor c = i.pixelColor(x, y);
            farbig = (c.blue() > 200 && c.red() < 80) || (c.red() > 200 && c.blue() < 80);
        }
    EXPECT_TRUE(farbig);

    const QString pdf = dir.filePath("k.pdf");
    dialoge.fileAnswers.push_back(pdf.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{double(graph->width()), double(graph->height())});
    bild->trigger();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    // Cancelled size, direct help: no file.
    const QString weg = dir.filePath("weg.png");
    dialoge.fileAnswers.push_back(weg.toStdString());
    bild->trigger();
    ui::setDirekthilfe(true);
    dialoge.shown.clear();
    bild->trigger();
    ui::setDirekthilfe(false);
    EXPECT_FALSE(QFile::exists(weg));
    EXPECT_EQ(dialoge.count("file"), 0);

    // A file that cannot be written is said so.
    dialoge.fileAnswers.push_back(dir.filePath("fehlt/k.png").toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{300, 200});
    bild->trigger();
    ASSERT_FALSE(dialoge.messageTexts().empty());
    EXPECT_EQ(dialoge.messageTexts().back(), "Das Bild konnte nicht gespeichert werden.");
}

TEST_F(KennlKomfort, PrintingGoesThroughThePrintDialogOntoAPage) {
    QTemporaryDir dir;
    QAction *drucken = dateiAktion("Grafik drucken ...");
    ASSERT_NE(drucken, nullptr);
    const QString pdf = dir.filePath("druck.pdf");
    fenster->drucker().setOutputFormat(QPrinter::PdfFormat);
    fenster->drucker().setOutputFileName(pdf);
    const auto antworten = [](bool annehmen) {
        QTimer::singleShot(50, [annehmen] {
            QWidget *d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            QTest::keyClick(d, annehmen ? Qt::Key_Return : Qt::Key_Escape);
        });
    };
    antworten(false);
    drucken->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    // Back in the window, as the desktop gives it back after a dialog.
    QApplication::setActiveWindow(fenster.get());
    graph->setFocus(Qt::MouseFocusReason);
    antworten(true);
    QTest::keyClick(graph, Qt::Key_P, Qt::ControlModifier);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_TRUE(dialoge.messageTexts().empty());
}

} // namespace

int main(int argc, char **argv) {
    return testsupport::fensterTestsAusfuehren(argc, argv);
}
