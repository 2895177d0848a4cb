// The curve window driven as a person drives it, offscreen: wheel notches
// over the graph, view drags with the middle button and with Ctrl, presses in
// the overview, arrow keys and Delete on the focused graph, the usual
// shortcuts, the title's marker of unsaved work, the graph as a picture and
// on paper, and the output preview following the curve.

// The simulator and the model first: their headers use "slots" as a name,
// which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"
#include "sim/simulator.h"

#include "curves/kurven_vorschau.h"
#include "curves/kurven_window.h"
#include "curves/kurven_window_sicht.h"
#include "eingabe.h"
#include "fenster_test.h"
#include "ui/help.h"
#include "ui/skalen_ticker.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <cmath>

using curves::gKurvensatz;
using curves::Grafikmodus;
using curves::Punkte;

namespace {

using testsupport::kind;

class KomfortFenster : public testsupport::FensterTest<curves::KurvenWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({1000, 700}, KurvenpanelInit));
        QApplication::setActiveWindow(fenster.get());
    }

    QAction *aktion(const char *name) { return kind<QAction>(fenster.get(), name); }
    QCustomPlot *grafik() { return fenster->grafik(); }
    const Punkte &punkte() { return gKurvensatz.kurve().punkte; }
    double start() { return gKurvensatz.sichtStart; }
    double ende() { return gKurvensatz.sichtEnde; }

    // A curve as a file would bring it, shown whole.
    void kurve(Punkte p) {
        gKurvensatz.kurve().punkte = std::move(p);
        aktion("ZOOMGESAMT")->trigger();
    }
    // 1000 units of 10 ms up to code 4000, the closing unit: 0..10 009 ms.
    void langeKurve() { kurve({{0, 1000, 1}, {4000, 1, 1}}); }
    void sicht(double a, double e) {
        gKurvensatz.sichtStart = a;
        gKurvensatz.sichtEnde = e;
        fenster->neuZeichnen();
    }

    QPoint pixel(double x, double y = 2048) { return testsupport::pixelIn(grafik(), x, y); }

    // Wheel notches at a place of a widget, as the window system sends them.
    static void rad(QWidget *w, QPoint p, int rasten) {
        QWheelEvent ev(p, w->mapToGlobal(p), QPoint(), QPoint(0, 120 * rasten), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&ev);
        QApplication::sendEvent(w, &ev);
    }

    // A left click on the graph: it picks, draws or marks as the mode says,
    // and gives the graph the keyboard.
    void klicken(double x, double y) {
        const QPoint p = pixel(x, y);
        QTest::mousePress(grafik(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grafik(), Qt::LeftButton, {}, p);
    }
    // A key on whatever has the focus, as the keyboard delivers it.
    static void taste(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QWidget *ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        QTest::keyClick(ziel, k, m);
    }
    void grafikFokussiert() {
        grafik()->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), grafik());
    }

    // The red frame of the visible range in the overview.
    QCPItemRect *rahmen() {
        QCustomPlot *u = fenster->uebersicht();
        for (int i = 0; i < u->itemCount(); ++i)
            if (auto *r = qobject_cast<QCPItemRect *>(u->item(i)))
                return r;
        return nullptr;
    }
};

// ---- Wheel, view drags, overview -------------------------------------------------

TEST_F(KomfortFenster, WheelZoomsAboutTheMouse) {
    langeKurve();
    ASSERT_DOUBLE_EQ(ende(), 10009);
    struct Fall {
        const char *name;
        double von, bis; // the view before
        double x;        // the time under the mouse
        int rasten;
        double spanne; // the view's span after, ms
    };
    const Fall faelle[] = {
        {"in about 2500", 0, 10009, 2500, 1, 6673},
        {"in about 9000", 0, 10009, 9000, 1, 6673},
        {"two notches at once", 0, 10009, 5000, 2, 4449},
        {"out again", 3000, 5999, 4000, -1, 4500},
        {"out at the whole curve stays whole", 0, 10009, 7000, -1, 10010},
        {"in to the least span", 4000, 4009, 4005, 10, 1},
    };
    for (const Fall &f : faelle) {
        sicht(f.von, f.bis);
        const QPoint p = pixel(f.x);
        const double unterMaus = grafik()->xAxis->pixelToCoord(p.x());
        rad(grafik(), p, f.rasten);
        EXPECT_DOUBLE_EQ(ende() - start() + 1, f.spanne) << f.name;
        EXPECT_GE(start(), 0) << f.name;
        EXPECT_LE(ende(), 10009) << f.name;
        // The time under the mouse stays under it (within a pixel's rounding).
        if (f.spanne < 10010 && f.spanne > 1) {
            EXPECT_NEAR(grafik()->xAxis->coordToPixel(unterMaus), p.x(), 1.0) << f.name;
        }
        // Axis, scroll bar and overview frame follow.
        EXPECT_DOUBLE_EQ(grafik()->xAxis->range().lower, start()) << f.name;
        const curves::Rollbalken r = curves::RollbalkenFuer({start(), ende()}, 10010);
        EXPECT_EQ(fenster->rollbalken()->value(), r.position) << f.name;
        ASSERT_NE(rahmen(), nullptr);
        EXPECT_DOUBLE_EQ(rahmen()->topLeft->coords().x(), start()) << f.name;
        EXPECT_DOUBLE_EQ(rahmen()->bottomRight->coords().x(), ende() + 1) << f.name;
    }
    // The curve itself is not touched.
    EXPECT_EQ(punkte().size(), 2u);
    EXPECT_FALSE(aktion("RUECKGAENGIG")->isEnabled());
    // In direct help the wheel changes nothing.
    sicht(0, 10009);
    ui::setDirekthilfe(true);
    rad(grafik(), pixel(5000), 1);
    EXPECT_DOUBLE_EQ(ende(), 10009);
}

TEST_F(KomfortFenster, WheelOnAShortCurveKeepsRoomToDrawOn) {
    // A new curve of 10 ms in the 0..200 ms a new window shows: zooming in and
    // out again comes back to those 200 ms, not to the 10 ms of the curve.
    ASSERT_DOUBLE_EQ(ende(), 200);
    rad(grafik(), pixel(50), 3);
    EXPECT_LT(ende() - start(), 100);
    rad(grafik(), pixel(50), -6);
    EXPECT_DOUBLE_EQ(start(), 0);
    EXPECT_DOUBLE_EQ(ende(), 200);
}

TEST_F(KomfortFenster, DraggingTheViewWithMiddleButtonOrCtrl) {
    langeKurve();
    struct Fall {
        const char *name;
        Qt::MouseButton knopf;
        Qt::KeyboardModifiers mod;
    };
    const Fall faelle[] = {{"middle button", Qt::MiddleButton, {}},
                           {"Ctrl and left button", Qt::LeftButton, Qt::ControlModifier}};
    for (const Fall &f : faelle) {
        // In "Punkt zeichnen" a plain press would draw: these must not.
        fenster->setModus(Grafikmodus::PunktZeichnen);
        sicht(2000, 5999);
        const double msProPixel = 4000.0 / grafik()->axisRect()->width();
        const QPoint von = pixel(4000);
        QTest::mousePress(grafik(), f.knopf, f.mod, von);
        QTest::mouseMove(grafik(), von - QPoint(100, 0));
        // The picture follows the mouse: 100 pixels left, 100 pixels' time later.
        EXPECT_NEAR(start(), 2000 + 100 * msProPixel, 1.0) << f.name;
        EXPECT_DOUBLE_EQ(ende() - start(), 3999) << f.name;
        EXPECT_EQ(grafik()->cursor().shape(), Qt::ClosedHandCursor) << f.name;
        // Far beyond the end of the curve the view stops there.
        QTest::mouseMove(grafik(), von - QPoint(grafik()->width(), 0));
        QTest::mouseRelease(grafik(), f.knopf, f.mod, von - QPoint(grafik()->width(), 0));
        EXPECT_DOUBLE_EQ(ende(), 10009) << f.name;
        EXPECT_DOUBLE_EQ(start(), 6010) << f.name;
        EXPECT_EQ(grafik()->cursor().shape(), Qt::CrossCursor) << f.name;
        EXPECT_EQ(punkte().size(), 2u) << f.name;
        EXPECT_FALSE(aktion("RUECKGAENGIG")->isEnabled()) << f.name;
    }
    // A plain left press still is the mode's.
    klicken(9000, 3000);
    EXPECT_EQ(punkte().size(), 3u);
}

TEST_F(KomfortFenster, APressInTheOverviewCentresTheView) {
    langeKurve();
    sicht(0, 999);
    QCustomPlot *u = fenster->uebersicht();
    u->replot();
    auto bei = [u](double x) { return QPoint(static_cast<int>(u->xAxis->coordToPixel(x)), u->height() / 2); };
    QTest::mousePress(u, Qt::LeftButton, {}, bei(5000));
    EXPECT_NEAR(start(), 4500, 15.0); // an overview pixel is about 12 ms
    EXPECT_DOUBLE_EQ(ende() - start(), 999);
    // Held down, the view follows the mouse, and stops at the curve's end.
    QTest::mouseMove(u, bei(9900));
    EXPECT_DOUBLE_EQ(ende(), 10009);
    QTest::mouseRelease(u, Qt::LeftButton, {}, bei(9900));
    EXPECT_DOUBLE_EQ(grafik()->xAxis->range().upper, 10010);

    // In direct help a press explains the overview instead.
    ui::setDirekthilfe(true);
    QTest::mousePress(u, Qt::LeftButton, {}, bei(1000));
    QTest::mouseRelease(u, Qt::LeftButton, {}, bei(1000));
    EXPECT_DOUBLE_EQ(ende(), 10009);
}

// ---- Keys ------------------------------------------------------------------------

TEST_F(KomfortFenster, ArrowKeysMoveThePickedPointOneStepPerPress) {
    // 0 -> (100 ms, 2000) in 10 ms units, then 2 units of 100 ms to (300 ms, 1000).
    kurve({{0, 10, 1}, {2000, 2, 2}, {1000, 1, 1}});
    fenster->setModus(Grafikmodus::PunktVerschieben);
    klicken(100, 2000);
    ASSERT_EQ(fenster->gewaehlterPunkt(), 1);
    ASSERT_EQ(QApplication::focusWidget(), grafik());
    const Punkte gepickt = punkte();
    const int y = gepickt[1].y;

    struct Schritt {
        Qt::Key taste;
        int laenge0, laenge1, y; // after the press
    };
    // Left/right in the coarser unit of the point's segments (100 ms); at the
    // next point the step stops.
    const Schritt schritte[] = {
        {Qt::Key_Up, 10, 2, y + 1},  {Qt::Key_Down, 10, 2, y},   {Qt::Key_Down, 10, 2, y - 1},
        {Qt::Key_Right, 20, 1, y - 1}, {Qt::Key_Right, 20, 1, y - 1}, {Qt::Key_Left, 10, 2, y - 1},
    };
    int schritteMitWirkung = 0;
    Punkte vorher = punkte();
    for (const Schritt &s : schritte) {
        taste(s.taste);
        EXPECT_EQ(punkte()[0].laenge, s.laenge0) << s.taste;
        EXPECT_EQ(punkte()[1].laenge, s.laenge1) << s.taste;
        EXPECT_EQ(punkte()[1].y, s.y) << s.taste;
        if (punkte() != vorher)
            ++schritteMitWirkung;
        vorher = punkte();
    }
    EXPECT_EQ(schritteMitWirkung, 5);
    // Each press that moved the point is one undo step.
    for (int i = 0; i < schritteMitWirkung; ++i)
        taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(punkte(), gepickt);
    EXPECT_EQ(fenster->gewaehlterPunkt(), 1);

    // In a field the arrows are the field's.
    auto *feld = kind<QLineEdit>(fenster.get(), "YZOOMMAX");
    feld->setFocus(Qt::MouseFocusReason);
    taste(Qt::Key_Up);
    taste(Qt::Key_Left);
    EXPECT_EQ(punkte(), gepickt);
    // In another mode nothing is picked.
    fenster->setModus(Grafikmodus::PunktZeichnen);
    grafikFokussiert();
    taste(Qt::Key_Up);
    EXPECT_EQ(punkte(), gepickt);
    EXPECT_EQ(fenster->gewaehlterPunkt(), -1);
}

TEST_F(KomfortFenster, DeleteRemovesTheMarkLikeLoeschen) {
    kurve({{0, 10, 1}, {2000, 10, 1}, {1000, 10, 1}, {3000, 10, 1}, {500, 1, 1}});
    fenster->setModus(Grafikmodus::Markieren);
    QTest::mousePress(grafik(), Qt::LeftButton, {}, pixel(95));
    QTest::mouseMove(grafik(), pixel(205));
    QTest::mouseRelease(grafik(), Qt::LeftButton, {}, pixel(205));
    ASSERT_TRUE(gKurvensatz.markierung.aktiv);
    curves::Kurvensatz erwartet = gKurvensatz;
    erwartet.undoStatusGeaendert = {};
    curves::MarkiertLoeschen(erwartet);
    ASSERT_LT(erwartet.kurve().punkte.size(), punkte().size());

    ASSERT_EQ(QApplication::focusWidget(), grafik());
    taste(Qt::Key_Delete);
    EXPECT_EQ(punkte(), erwartet.kurve().punkte);
    taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(punkte().size(), 5u);
}

TEST_F(KomfortFenster, ZoomKeys) {
    langeKurve();
    grafikFokussiert();
    struct Fall {
        const char *name;
        Qt::Key taste;
        curves::Sicht erwartet;
    };
    const curves::Sicht ganz{0, 10009}, mitte{3000, 5999};
    const Fall faelle[] = {
        {"Ctrl++", Qt::Key_Plus, curves::ZoomPlus(mitte)},
        {"Ctrl+=", Qt::Key_Equal, curves::ZoomPlus(mitte)},
        {"Ctrl+-", Qt::Key_Minus, curves::ZoomMinus(mitte)},
        {"Ctrl+0", Qt::Key_0, ganz},
    };
    for (const Fall &f : faelle) {
        sicht(mitte.start, mitte.ende);
        taste(f.taste, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(start(), f.erwartet.start) << f.name;
        EXPECT_DOUBLE_EQ(ende(), f.erwartet.ende) << f.name;
    }
}

TEST_F(KomfortFenster, UndoRedoSaveNewByKeysAndTheTitlesMarker) {
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("probe.vxr").toStdString();
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator");
    fenster->setZeitbasis(1);
    fenster->setModus(Grafikmodus::PunktZeichnen);
    klicken(100, 2000);
    ASSERT_EQ(punkte().size(), 2u);
    // The first unsaved change shows the marker.
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator *");
    EXPECT_TRUE(fenster->isWindowModified());

    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        size_t punkte;
    };
    const Fall faelle[] = {{Qt::Key_Z, Qt::ControlModifier, 1},
                           {Qt::Key_Y, Qt::ControlModifier, 2},
                           {Qt::Key_Z, Qt::ControlModifier, 1},
                           {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 2}};
    for (const Fall &f : faelle) {
        taste(f.taste, f.mod);
        EXPECT_EQ(punkte().size(), f.punkte) << f.taste << " " << f.mod;
    }

    // Ctrl+S saves (a new file: asked for its name) and the marker goes.
    dialoge.fileAnswers.push_back(pfad);
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pfad)));
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator - probe.vxr");
    EXPECT_FALSE(fenster->isWindowModified());
    // An undo is a change again; so is a new cycle count.
    taste(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator - probe.vxr *");
    taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator - probe.vxr");
    testsupport::eintippen(kind<QLineEdit>(fenster.get(), "ZYKLEN"), "3");
    EXPECT_EQ(gKurvensatz.kurve().zyklen, 3);
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator - probe.vxr *");

    // Ctrl+N: "Neu", which asks about the unsaved change first.
    grafikFokussiert();
    dialoge.questionAnswers.push_back(2); // no, do not save
    taste(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialoge.shown.back().kind, "question");
    EXPECT_EQ(fenster->titelText(), "Kurvengenerator *"); // "Neu" leaves the curves unsaved
}

// ---- Picture, paper, preview ----------------------------------------------------------

TEST_F(KomfortFenster, PictureOfTheGraphAsPngOrPdf) {
    QTemporaryDir dir;
    auto *datei = fenster->dateiMenu();
    QStringList texte;
    for (QAction *a : datei->actions())
        texte << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texte.join("|"), QString::fromUtf8("Neu|Kurven laden|Kurven anhängen|Kurven speichern|"
                                                 "Kurven speichern unter|Kurven importieren|Kurven exportieren|"
                                                 "Grafik als Bild speichern ...|Grafik drucken ...|-|"
                                                 "Nach dem Schreiben prüfen|-|Beenden"));
    langeKurve();
    const QString png = dir.filePath("kurve.png"), pdf = dir.filePath("kurve.pdf");
    dialoge.fileAnswers.push_back(png.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{640, 360});
    aktion("BILDSPEICHERN")->trigger();
    const QImage bild(png);
    EXPECT_EQ(bild.size(), QSize(640, 360));
    // The picture shows the curve: blue or red pixels, not only axes.
    int farbig = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            farbig += (c.blue() > 200 && c.red() < 100) || (c.red() > 200 && c.blue() < 100);
        }
    EXPECT_GT(farbig, 100);

    dialoge.fileAnswers.push_back(pdf.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{800, 500});
    aktion("BILDSPEICHERN")->trigger();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    // Cancelled, or in direct help: nothing is asked or written.
    dialoge.fileAnswers.push_back(std::nullopt);
    aktion("BILDSPEICHERN")->trigger();
    ui::setDirekthilfe(true);
    const int gefragt = dialoge.count("file");
    aktion("BILDSPEICHERN")->trigger();
    EXPECT_EQ(dialoge.count("file"), gefragt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(KomfortFenster, PrintingThroughThePrintDialog) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("druck.pdf");
    QPrinter &drucker = fenster->drucker();
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    auto antworten = [](Qt::Key k) {
        QTimer::singleShot(50, [k] {
            QWidget *d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            QTest::keyClick(d, k);
        });
    };
    antworten(Qt::Key_Escape);
    aktion("DRUCKEN")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    antworten(Qt::Key_Return);
    aktion("DRUCKEN")->trigger();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_EQ(&fenster->drucker(), &drucker); // the same printer, its choices kept
}

TEST_F(KomfortFenster, OutputPreviewFollowsTheCurve) {
    EXPECT_EQ(fenster->vorschauFenster(), nullptr);
    kurve({{0, 10, 1}, {4095, 10, 1}, {0, 1, 1}});
    aktion("AUSGABEVORSCHAU")->trigger();
    curves::KurvenVorschau *v = fenster->vorschauFenster();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Ausgabe-Vorschau - Kurve 1"));
    // The same unit and scale as the editor's Y axis.
    EXPECT_EQ(v->grafik()->yAxis->label(), grafik()->yAxis->label());
    auto skala = [](QCustomPlot *g) { return g->yAxis->ticker().dynamicCast<ui::SkalenTicker>(); };
    ASSERT_TRUE(skala(v->grafik()) && skala(grafik()));
    EXPECT_DOUBLE_EQ(skala(v->grafik())->gain(), skala(grafik())->gain());
    EXPECT_DOUBLE_EQ(skala(v->grafik())->offset(), skala(grafik())->offset());
    // One pass of 210 ms and a tenth of that of rest state.
    EXPECT_DOUBLE_EQ(v->ende(), 230);

    // A new cycle count typed in the field, a point drawn: the preview follows.
    testsupport::eintippen(kind<QLineEdit>(fenster.get(), "ZYKLEN"), "3");
    EXPECT_TRUE(v->beschreibung()->text().contains(QString::fromUtf8("3 Durchläufe von je 210.0 ms")))
        << v->beschreibung()->text().toStdString();
    fenster->setZeitbasis(1);
    fenster->setModus(Grafikmodus::PunktZeichnen);
    sicht(0, 400);
    klicken(300, 1000);
    EXPECT_DOUBLE_EQ(v->ende(), 3 * 310 + 93 - 1);
    // Zoomed in, the preview stays where the user looks: zooming the editor
    // and editing the curve leave its view alone.
    rad(v->grafik(), QPoint(v->grafik()->width() / 2, v->grafik()->height() / 2), 3);
    const ui::Ausschnitt vorschauSicht = v->sicht();
    EXPECT_NE(vorschauSicht, (ui::Ausschnitt{0, v->ende()}));
    rad(grafik(), pixel(200), 1);
    EXPECT_EQ(v->sicht(), vorschauSicht);
    const double vorher = v->ende();
    klicken(320, 3000);
    EXPECT_GT(v->ende(), vorher);
    EXPECT_EQ(v->sicht(), vorschauSicht);
    // Another curve chosen: the preview shows it whole.
    aktion("KURVE2")->trigger();
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Ausgabe-Vorschau - Kurve 2"));
    EXPECT_DOUBLE_EQ(v->ende(), 10); // 10 ms and 1 ms of rest
    EXPECT_EQ(v->sicht(), (ui::Ausschnitt{0, 10}));
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
