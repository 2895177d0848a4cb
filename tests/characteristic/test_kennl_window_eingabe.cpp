// The characteristic window as a user meets it with mouse and keyboard: only
// the plot area takes graph clicks, "Punkt %d" opens beside the mouse, the
// display mode is ticked in the menu and readable on the toolbar, direct
// help on Start, Stopp and the back button, the toolbar's picture files, and
// a save cancelled after "Ja".

// The simulator first: its headers use "slots" as a name, which Qt defines
// as a macro.
#include "sim/simulator.h"

#include "characteristic/kennl_window.h"
#include "fenster_test.h"
#include "scripted_dialogs.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/qt_dialogs.h"
#include "ui/toolbar.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

using kennlinie::Modus;
using testsupport::kind;

class KennlEingabe : public testsupport::FensterTest<kennlinie::KennlWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KennlinienpanelInit));
        graph = fenster->graph();
        // (0, 0), (1000, 2000), (3000, 4000).
        fenster->modell().points = {{0, 1000, 0}, {2000, 2000, 0}, {4000, 1, 0}};
        fenster->neuZeichnen();
        dialoge.shown.clear();
    }

    // Y and length of every point.
    std::vector<std::pair<int, int>> punkte() const {
        std::vector<std::pair<int, int>> r;
        for (const auto &p : fenster->modell().points)
            r.emplace_back(p.y, p.length);
        return r;
    }

    QPoint pixel(double x, double y) { return testsupport::pixelIn(graph, x, y); }

    QCustomPlot *graph = nullptr;
};

TEST_F(KennlEingabe, ClicksBesideThePlotAreaAreNoGraphEventsInAnyMode) {
    const auto vorher = punkte();
    const std::vector<QPoint> daneben = testsupport::nebenDemPlotbereich(graph);
    for (int m = 0; m <= static_cast<int>(Modus::Teilen); ++m) {
        fenster->setModus(static_cast<Modus>(m));
        dialoge.shown.clear();
        for (const QPoint &p : daneben) {
            ASSERT_TRUE(graph->rect().contains(p));
            QTest::mouseClick(graph, Qt::LeftButton, {}, p);
        }
        EXPECT_EQ(punkte(), vorher) << "mode " << m;
        EXPECT_FALSE(fenster->modell().modified) << "mode " << m;
        EXPECT_FALSE(fenster->modell().markierung.sichtbar) << "mode " << m;
        EXPECT_TRUE(dialoge.shown.empty()) << "mode " << m << ": " << dialoge.shown.front().title;
    }
    // Inside, the same click draws.
    fenster->setModus(Modus::Zeichnen);
    QTest::mouseClick(graph, Qt::LeftButton, {}, pixel(4090, 3000));
    EXPECT_EQ(fenster->modell().points.size(), 4u);
}

TEST_F(KennlEingabe, ThePointDialogOpensBesideTheMouse) {
    ui::QtDialogs echt;
    ui::setDialogs(&echt);
    fenster->setModus(Modus::Koordinaten);
    const QPoint p = pixel(1000, 2000);
    QString titel;
    QPoint lage;
    testsupport::imNaechstenDialog(fenster.get(), [&](QWidget *d) {
        titel = d->windowTitle();
        lage = d->pos();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(graph, Qt::LeftButton, {}, p);
    ui::setDialogs(&dialoge);
    EXPECT_EQ(titel.toStdString(), "Punkt 2");
    EXPECT_EQ(lage, graph->mapToGlobal(p) + QPoint(20, 0));
}

// How the menu draws an item: QMenu's own style option for it.
struct MenuZugang : QMenu {
    using QMenu::initStyleOption;
};

TEST_F(KennlEingabe, TheDisplayModeIsTickedInTheMenuAndStandsOutOnTheToolbar) {
    QMenu *ansicht = nullptr;
    for (QAction *a : fenster->findChild<QMenuBar *>()->actions())
        if (a->text() == "Ansicht")
            ansicht = a->menu();
    ASSERT_NE(ansicht, nullptr);
    // Yellow, as the help toggle when it is on: the chosen button's
    // background.
    auto hervorgehoben = [](QWidget *knopf) {
        const QImage bild = knopf->grab().toImage();
        int gelb = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                gelb += bild.pixelColor(x, y) == QColor(255, 225, 110);
        return gelb > bild.width() * bild.height() / 3;
    };
    for (int d : {1, 2, 3}) {
        fenster->darstellungAction(d)->trigger();
        EXPECT_EQ(fenster->darstellung(), d);
        for (int e : {1, 2, 3}) {
            QAction *a = fenster->darstellungAction(e);
            QStyleOptionMenuItem opt;
            static_cast<MenuZugang *>(ansicht)->initStyleOption(&opt, a);
            EXPECT_EQ(opt.checkType, QStyleOptionMenuItem::NonExclusive) << e; // a tick, not a radio dot
            EXPECT_TRUE(opt.icon.isNull()) << e;                                  // nothing in the tick's place
            EXPECT_EQ(opt.checked, e == d) << d << " " << e;
            QWidget *knopf = fenster->toolbar()->widgetForAction(a);
            ASSERT_NE(knopf, nullptr);
            EXPECT_EQ(hervorgehoben(knopf), e == d) << d << " " << e;
        }
    }
    // The buttons only show the mode; the menu sets it. (Clicked through the
    // window, which finds the widget under the mouse as a real click does.)
    QWidget *linien = fenster->toolbar()->widgetForAction(fenster->darstellungAction(1));
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {},
                      linien->mapTo(fenster.get(), linien->rect().center()));
    EXPECT_EQ(fenster->darstellung(), 3);
}

TEST_F(KennlEingabe, DirectHelpOnStartAndStoppAndTheBackButton) {
    std::vector<ui::Fenster> gewechselt;
    ui::setFensterwahl([&](ui::Fenster f) { gewechselt.push_back(f); });
    ui::setDirekthilfe(true);
    dialoge.shown.clear();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "START"), Qt::LeftButton);
    ui::schliesseHilfePopup();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "STOPP"), Qt::LeftButton);
    ui::schliesseHilfePopup();
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "ZURUECK"), Qt::LeftButton);
    ASSERT_EQ(dialoge.count("help"), 2);
    EXPECT_EQ(dialoge.shown[0].text, "Sendet den Start-Befehl zur VRX-2.");
    EXPECT_EQ(dialoge.shown[1].text, "Sendet den Stopp-Befehl zur VRX-2.");
    EXPECT_TRUE(gewechselt.empty());
    EXPECT_TRUE(fehler.empty()); // nothing was sent

    ui::setDirekthilfe(false);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "ZURUECK"), Qt::LeftButton);
    EXPECT_EQ(gewechselt, std::vector<ui::Fenster>{ui::Fenster::Haupt});
    ui::setFensterwahl({});
}

TEST_F(KennlEingabe, ToolbarPicturesAreTheFilesOfTheirNames) {
    // Every picture either editor's toolbar names, as "buttons/<name>.bmp".
    const char *namen[] = {"new",        "open",         "save",        "cut",          "copy",     "paste",
                           "del",        "undo",         "redo",        "mark",         "stift",    "verschieben",
                           "punktinfo",  "xyzeigen",     "xyzeigen2",   "punktdel",     "geradeteilen",
                           "zeitbasis",  "geradenlaenge", "zoomplus",   "zoomminus",    "zoommark", "zoomvoll",
                           "k1",         "k2",           "k3",          "k4",           "leer",     "help"};
    for (const char *name : namen) {
        const QIcon icon = ui::buttonIcon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        const QImage bild = icon.pixmap(24, 24).toImage();
        EXPECT_EQ(bild.size(), QSize(24, 24)) << name;
        EXPECT_TRUE(bild.hasAlphaChannel()) << name;
    }
    // Each button of this window's toolbar shows its picture.
    for (QAction *a : fenster->toolbar()->actions()) {
        // (The help toggle is a widget of its own, with its picture below.)
        if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a)) {
            EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
        }
    }
    EXPECT_FALSE(kind<QAbstractButton>(fenster.get(), "KENNLDIREKTHILFE")->icon().isNull());
}

TEST_F(KennlEingabe, JaThenACancelledFileDialogKeepsTheWork) {
    fenster->modell().modified = true;
    QAction *neu = nullptr;
    for (QAction *a : fenster->findChildren<QAction *>())
        if (a->text() == "Neu")
            neu = a;
    ASSERT_NE(neu, nullptr);
    dialoge.questionAnswers.push_back(1); // "Ja"
    dialoge.fileAnswers.push_back(std::nullopt);
    neu->trigger();
    EXPECT_EQ(dialoge.count("file"), 1);
    EXPECT_EQ(fenster->modell().points.size(), 3u);
    EXPECT_TRUE(fenster->modell().modified);

    // Quitting stops the same way.
    dialoge.questionAnswers.push_back(1);
    dialoge.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(AbbruchWeilKennlinieNichtGespeichert(), 1);
}

} // namespace
