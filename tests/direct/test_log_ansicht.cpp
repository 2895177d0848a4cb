// The log viewer, opened from the direct I/O window on a log that the window
// itself wrote while sampling the simulator: the graph of the columns, the
// column check boxes, the CSV export with the chosen separator and decimal
// sign, the saved picture, and the refusal of a file without samples; the
// strip chart saved as a picture from the window's "Datei" menu. Set
// VRX2_SCREENSHOT_DIR to get a picture of the viewer.

// The simulator first: its headers use "slots" as a name, which Qt defines
// as a macro.
#include "sim/simulator.h"

#include "direct/direkt_window.h"
#include "ui/child_window.h"
#include "direct/log_ansicht.h"
#include "fenster_test.h"
#include "script_clock.h"
#include "eingabe.h"
#include "ui/knob.h"
#include "ui/number_field.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using testsupport::kind;

class LogAnsichtTest : public testsupport::FensterTest<direct::DirektWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(simulatorStarten());
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({900, 720}, DirektpanelInit));
    }

    void TearDown() override {
        direct::setClock(nullptr);
        FensterTest::TearDown();
    }

    // Samples three ticks a minute apart into a log with output 1 at 2.5 V
    // (wired back to input 1), as a user does with the buttons.
    void loggen(const QString &pfad) {
        uhr.daten = {"12-12-2026"};
        uhr.zeiten = {"10:00:00", "10:01:00", "10:02:00"};
        direct::setClock(&uhr);
        verbinden();
        testsupport::eintippen(kind<ui::Knob>(fenster.get(), "AUSGANG1")->entry(), "2.5");
        QTest::mouseClick(kind<QCheckBox>(fenster.get(), "DATEISPEICHERN"), Qt::LeftButton);
        dialoge.fileAnswers.push_back(pfad.toStdString());
        QTest::mouseClick(kind<QPushButton>(fenster.get(), "ABFRAGEN"), Qt::LeftButton);
        ASSERT_TRUE(fenster->abfrageLaeuft());
        for (int i = 0; i < 3; ++i)
            fenster->timerTick();
        QTest::mouseClick(kind<QPushButton>(fenster.get(), "ABFRAGEN"), Qt::LeftButton);
    }

    direct::LogAnsicht *anzeigen(const QString &pfad) {
        dialoge.fileAnswers.push_back(pfad.toStdString());
        kind<QAction>(fenster.get(), "LOGANZEIGEN")->trigger();
        return fenster->findChild<direct::LogAnsicht *>("LOGANSICHT");
    }

    QTemporaryDir dir;
    direct::ScriptClock uhr;
};

TEST_F(LogAnsichtTest, ShowsTheLoggedInputsAndExportsThemAsChosen) {
    const QString log = dir.filePath("mess.txt");
    ASSERT_NO_FATAL_FAILURE(loggen(log));
    EXPECT_EQ(kind<QAction>(fenster.get(), "LOGANZEIGEN")->text(), "Log-Datei anzeigen ...");

    direct::LogAnsicht *ansicht = anzeigen(log);
    ASSERT_NE(ansicht, nullptr);
    EXPECT_TRUE(ansicht->isVisible());
    EXPECT_EQ(ansicht->windowTitle(), "Log-Datei - mess.txt");
    EXPECT_EQ(dialoge.shown.back().title, "Log-Datei anzeigen");
    QCustomPlot *grafik = ansicht->grafik();
    // The four inputs at start; one line each, three samples and the gap
    // that ends the run.
    ASSERT_EQ(grafik->graphCount(), 4);
    EXPECT_EQ(grafik->graph(0)->name(), "Eing1[V]");
    ASSERT_EQ(grafik->graph(0)->data()->size(), 4);
    EXPECT_NEAR(grafik->graph(0)->data()->at(0)->value, 2.5, 0.01);
    EXPECT_TRUE(std::isnan(grafik->graph(0)->data()->at(3)->value));
    EXPECT_EQ(grafik->yAxis->label(), "V");
    EXPECT_TRUE(grafik->xAxis->label().startsWith("Uhrzeit")) << grafik->xAxis->label().toStdString();

    // The wheel zooms the time axis about the mouse; a double click shows
    // the whole log again.
    const QCPRange ganz = grafik->xAxis->range(), werte = grafik->yAxis->range();
    const QPoint mitte = grafik->axisRect()->center();
    QWheelEvent rad(mitte, grafik->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(grafik, &rad);
    EXPECT_LT(grafik->xAxis->range().size(), ganz.size());
    EXPECT_DOUBLE_EQ(grafik->yAxis->range().size(), werte.size()) << "only time zooms";
    // Zoomed in no closer than ten seconds.
    for (int i = 0; i < 30; ++i)
        QApplication::sendEvent(grafik, &rad);
    EXPECT_NEAR(grafik->xAxis->range().size(), direct::kLogMinSpanne, 1e-9);
    QTest::mouseDClick(grafik, Qt::LeftButton, {}, mitte);
    EXPECT_DOUBLE_EQ(grafik->xAxis->range().lower, ganz.lower);
    EXPECT_DOUBLE_EQ(grafik->xAxis->range().upper, ganz.upper);

    // Output 1 added with its check box, input 2 taken away.
    QTest::mouseClick(kind<QCheckBox>(ansicht, "AUSG1"), Qt::LeftButton);
    QTest::mouseClick(kind<QCheckBox>(ansicht, "EING2"), Qt::LeftButton);
    ASSERT_EQ(grafik->graphCount(), 4);
    EXPECT_EQ(grafik->graph(3)->name(), "Ausg1[V]");
    EXPECT_EQ(grafik->graph(3)->pen().style(), Qt::DashLine);

    // The German spreadsheet's format first, then "," and "." chosen with
    // the keyboard.
    const QString csv1 = dir.filePath("deutsch.csv"), csv2 = dir.filePath("punkt.csv");
    dialoge.fileAnswers.push_back(csv1.toStdString());
    QTest::mouseClick(kind<QPushButton>(ansicht, "CSVEXPORT"), Qt::LeftButton);
    auto *trenner = kind<QComboBox>(ansicht, "TRENNZEICHEN");
    auto *dezimal = kind<QComboBox>(ansicht, "DEZIMALZEICHEN");
    trenner->setFocus();
    QTest::keyClick(trenner, Qt::Key_Down);
    dezimal->setFocus();
    QTest::keyClick(dezimal, Qt::Key_Down);
    dialoge.fileAnswers.push_back(csv2.toStdString());
    QTest::mouseClick(kind<QPushButton>(ansicht, "CSVEXPORT"), Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().title, "Log als CSV exportieren");

    auto zeilen = [](const QString &pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n') : QStringList{};
    };
    const QStringList deutsch = zeilen(csv1), punkt = zeilen(csv2);
    ASSERT_EQ(deutsch.size(), 5) << "header, three samples, end";
    EXPECT_TRUE(deutsch[0].startsWith("Datum;Uhrzeit;Sekunden;Eing1[V];Eing2[V];")) << deutsch[0].toStdString();
    EXPECT_EQ(deutsch[1].section(';', 3, 3).left(4), "2,50") << deutsch[1].toStdString();
    ASSERT_EQ(punkt.size(), 5);
    EXPECT_TRUE(punkt[0].startsWith("Datum,Uhrzeit,Sekunden,Eing1[V],")) << punkt[0].toStdString();
    EXPECT_EQ(punkt[1].section(',', 3, 3).left(4), "2.50") << punkt[1].toStdString();
    EXPECT_EQ(punkt[1].section(',', 7, 7), "2.500") << "output 1";

    // Not over the log itself.
    const QByteArray logVorher = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    dialoge.fileAnswers.push_back(log.toStdString());
    QTest::mouseClick(kind<QPushButton>(ansicht, "CSVEXPORT"), Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().text, "Die CSV-Datei kann nicht die Log-Datei selbst ersetzen.");
    EXPECT_EQ(zeilen(log).join('\n').toLatin1(), logVorher);

    // The picture: the graph's size is offered, another one chosen; a PDF
    // by its name.
    const QString bild = dir.filePath("log.png"), pdf = dir.filePath("log.pdf");
    dialoge.fileAnswers.push_back(bild.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{640, 400});
    QTest::mouseClick(kind<QPushButton>(ansicht, "BILDSPEICHERN"), Qt::LeftButton);
    EXPECT_EQ(dialoge.shown.back().title, QString::fromUtf8("Bildgröße").toStdString());
    EXPECT_EQ(dialoge.shown.back().text, QString::fromUtf8("Breite [Pixel]=%1.000000;Höhe [Pixel]=%2.000000;")
                                             .arg(grafik->width())
                                             .arg(grafik->height())
                                             .toStdString());
    const QImage png(bild);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(640, 400));
    dialoge.fileAnswers.push_back(pdf.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{640, 400});
    QTest::mouseClick(kind<QPushButton>(ansicht, "BILDSPEICHERN"), Qt::LeftButton);
    QFile pdfDatei(pdf);
    ASSERT_TRUE(pdfDatei.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfDatei.read(5), "%PDF-");

    if (const char *bilder = std::getenv("VRX2_SCREENSHOT_DIR"))
        ansicht->grab().save(QString("%1/log_ansicht.png").arg(bilder));
    QTest::mouseClick(kind<QPushButton>(ansicht, "SCHLIESSEN"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fenster->findChild<direct::LogAnsicht *>("LOGANSICHT"), nullptr);
}

TEST_F(LogAnsichtTest, AFileWithoutSamplesIsRefused) {
    const QString leer = dir.filePath("leer.txt");
    {
        QFile f(leer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\n\nDatenerfassung gestartet\nDatenerfassung beendet\n");
    }
    EXPECT_EQ(anzeigen(leer), nullptr);
    EXPECT_EQ(dialoge.shown.back().title, "Fehler #312342");
    EXPECT_EQ(anzeigen(dir.filePath("fehlt.txt")), nullptr);
    EXPECT_EQ(dialoge.shown.back().title, "Fehler #308340");
    // Cancelling the file dialog shows nothing.
    const auto gezeigt = dialoge.shown.size();
    kind<QAction>(fenster.get(), "LOGANZEIGEN")->trigger();
    EXPECT_EQ(dialoge.shown.size(), gezeigt + 1);
}

TEST_F(LogAnsichtTest, TheStripChartIsSavedAsAPicture) {
    QStringList datei;
    for (QAction *a : fenster->dateiMenu()->actions())
        datei << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(datei.join("|"), "Log-Datei anzeigen ...|Diagramm als Bild speichern ...|-|Beenden");

    ASSERT_NO_FATAL_FAILURE(loggen(dir.filePath("mess.txt")));
    const QString bild = dir.filePath("diagramm.png");
    dialoge.fileAnswers.push_back(bild.toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{800, 300});
    kind<QAction>(fenster.get(), "DIAGRAMMSPEICHERN")->trigger();
    const QImage png(bild);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(800, 300));
    // Cancelling the size leaves no file.
    dialoge.fileAnswers.push_back(dir.filePath("nicht.png").toStdString());
    kind<QAction>(fenster.get(), "DIAGRAMMSPEICHERN")->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath("nicht.png")));
    // A place that cannot be written to is reported.
    dialoge.fileAnswers.push_back(dir.filePath("fehlt/bild.png").toStdString());
    dialoge.fieldAnswers.push_back(std::vector<double>{800, 300});
    kind<QAction>(fenster.get(), "DIAGRAMMSPEICHERN")->trigger();
    EXPECT_EQ(dialoge.shown.back().title, "Fehler #301346");
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
