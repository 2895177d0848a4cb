// The direct I/O window against the simulator (outputs wired back to the
// inputs of the same number): output limit, zeroing, sampling with input 4 as
// the start/stop input, the log it writes, the interval floor, zoom, and the
// "direkt" settings. Set VRX2_SCREENSHOT_DIR to get a picture of the window.

// The simulator first: its headers use "slots" as a name, which Qt defines
// as a macro.
#include "sim/simulator.h"

#include "base/ini_file.h"
#include "base/services.h"
#include "config/konfig.h"
#include "connection/verbindung.h"
#include "device/port_registry.h"
#include "device/vrx2_commands.h"
#include "direct/direkt_window.h"
#include "eingabe.h"
#include "fenster_test.h"
#include "scripted_dialogs.h"
#include "ui/child_window.h"
#include "ui/help.h"
#include "ui/knob.h"
#include "ui/led.h"
#include "ui/meter.h"
#include "ui/number_field.h"
#include "ui/strip_chart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDial>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using testsupport::Abschluss;
using testsupport::kind;

class DirektFenster : public testsupport::FensterTest<direct::DirektWindow> {
  protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(simulatorStarten());
        ASSERT_NO_FATAL_FAILURE(fensterOeffnen({900, 720}, DirektpanelInit));
    }

    // The output as the box holds it, in counts.
    int boxAusgang(int n) {
        int count = -1;
        simulator->withLine([&](sim::Line &l) { count = l.box('1')->outputs[n - 1]; });
        return count;
    }

    ui::Zahlenfeld *feld(const QString &name) { return kind<ui::Zahlenfeld>(fenster.get(), name); }
    ui::Zahlenfeld *ausgangsfeld(int n) {
        return kind<ui::Knob>(fenster.get(), QString("AUSGANG%1").arg(n))->entry();
    }

    // Types a value into AUSGANGn's numeric entry and presses Enter.
    void eintippen(int n, double wert) {
        testsupport::eintippen(ausgangsfeld(n), QString::number(wert));
    }

    // Typed text -> the value shown and sent to the box, on the default
    // scaling (0..10 V) and limit (10 V).
    void getippteAusgangswerte() {
        verbinden();
        struct Fall {
            const char *text;
            Abschluss ende;
            double wert;
        } faelle[] = {
            {"12", Abschluss::Enter, 10.0}, // above the range and the limit: the limit
            {"7,5", Abschluss::Enter, 7.5}, {"2.25", Abschluss::Tab, 2.25}, {"15.5", Abschluss::Enter, 10.0},
            {"0,5", Abschluss::Klick, 0.5}, {"-3", Abschluss::Enter, 0.0},  {" 4 ", Abschluss::Tab, 4.0},
            {"abc", Abschluss::Enter, 4.0}, // no number: refused, the old value stays
            {"7,5,1", Abschluss::Enter, 4.0},
        };
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.text);
            testsupport::eintippen(ausgangsfeld(1), QString::fromUtf8(f.text), f.ende, feld("BEGRENZUNG2"));
            EXPECT_DOUBLE_EQ(kind<ui::Knob>(fenster.get(), "AUSGANG1")->value(), f.wert);
            EXPECT_EQ(ausgangsfeld(1)->text(), QString::number(f.wert, 'f', 3));
            EXPECT_EQ(boxAusgang(1), std::lround(f.wert / 10.0 * 4095));
        }
        // Every number of the window is shown with a point.
        EXPECT_EQ(feld("BEGRENZUNG1")->text(), "10.000");
        EXPECT_EQ(feld("ABTASTZEIT")->text(), "1.00");
    }
};

TEST_F(DirektFenster, TypedOutputValuesAreSentWholeAndLimited) {
    getippteAusgangswerte();
}

// The same under a German desktop, whose decimal separator is the comma.
class DirektFensterDeutsch : public DirektFenster {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DirektFenster::SetUp();
    }
    void TearDown() override {
        DirektFenster::TearDown();
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(DirektFensterDeutsch, TypedOutputValuesAreSentWholeAndLimited) {
    getippteAusgangswerte();
    // The strip chart's axis labels too.
    EXPECT_EQ(fenster->chart()->locale().decimalPoint(), ".");
}

TEST_F(DirektFenster, ATypedValueAboveTheLimitWritesTheLimitAndShowsIt) {
    verbinden();
    testsupport::eintippen(feld("BEGRENZUNG1"), "5,0");
    eintippen(1, 7.0);
    EXPECT_DOUBLE_EQ(kind<ui::Knob>(fenster.get(), "AUSGANG1")->value(), 5.0);
    EXPECT_EQ(boxAusgang(1), 2048); // 5 of 10 V
    EXPECT_DOUBLE_EQ(fenster->ausgangswert(1), 50.0);
    EXPECT_EQ(fehler.back(), 0);

    // Below the limit the value goes out as it is.
    eintippen(2, 2.5);
    EXPECT_EQ(boxAusgang(2), 1024);

    // The limit field itself takes no limit outside the output's range.
    testsupport::eintippen(feld("BEGRENZUNG3"), "25", Abschluss::Tab);
    EXPECT_DOUBLE_EQ(feld("BEGRENZUNG3")->value(), 10.0);
    testsupport::eintippen(feld("BEGRENZUNG3"), "-1");
    EXPECT_DOUBLE_EQ(feld("BEGRENZUNG3")->value(), 0.0);
}

// A wheel turning over a knob that has no focus (the pointer passing on its
// way) sends nothing; with the knob's entry focused it turns the knob and
// the new value goes to the box.
TEST_F(DirektFenster, TheWheelTurnsAKnobOnlyWhileItHasTheFocus) {
    verbinden();
    auto *knopf = kind<ui::Knob>(fenster.get(), "AUSGANG3");
    eintippen(3, 5.0);
    testsupport::eintippen(feld("BEGRENZUNG1"), "10");
    testsupport::radDrehen(knopf->dial(), 3);
    EXPECT_FALSE(knopf->dial()->hasFocus());
    EXPECT_DOUBLE_EQ(knopf->value(), 5.0);
    EXPECT_EQ(boxAusgang(3), 2048);

    eintippen(3, 5.0);
    testsupport::radDrehen(knopf->dial(), 1);
    EXPECT_GT(knopf->value(), 5.0);
    EXPECT_EQ(boxAusgang(3), std::lround(knopf->value() / 10.0 * 4095));
}

TEST_F(DirektFenster, WithoutAPortNothingIsSentAndTheCodesAreShown) {
    eintippen(1, 3.0);
    EXPECT_EQ(fehler.back(), -122303);
    EXPECT_EQ(boxAusgang(1), 0);
    EXPECT_DOUBLE_EQ(fenster->ausgangswert(1), 0.0);

    // Sampling cannot start: the mode word cannot be read.
    fehler.clear();
    fenster->abfragen(true);
    EXPECT_EQ(fehler.front(), -122303);
    EXPECT_FALSE(fenster->abfrageLaeuft());
    EXPECT_FALSE(kind<QPushButton>(fenster.get(), "ABFRAGEN")->isChecked());

    fenster->timerTick();
    EXPECT_EQ(fehler.back(), -122301);
}

TEST_F(DirektFenster, ZeroingWritesTheEngineeringZeroOrTheNearestRangeEnd) {
    verbinden();
    // Output 2 shows 20..100 bar for 0..10 V, output 3 runs downwards from
    // 10 to -10, output 4 from -100 to -20.
    gKonfig.outskalamin[1] = 20.0;
    gKonfig.outskalamax[1] = 100.0;
    gKonfig.outskalamin[2] = 10.0;
    gKonfig.outskalamax[2] = -10.0;
    gKonfig.outskalamin[3] = -100.0;
    gKonfig.outskalamax[3] = -20.0;
    Direktpanel_SkaliereElemente();
    for (int n = 1; n <= 4; ++n)
        eintippen(n, n == 4 ? -50.0 : 5.0);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "AUSGAENGEAUFNULL"), Qt::LeftButton);
    struct Soll {
        double wert;
        int count;
    };
    const Soll soll[] = {{0.0, 0}, {20.0, 0}, {0.0, 2048}, {-20.0, 4095}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_DOUBLE_EQ(kind<ui::Knob>(fenster.get(), QString("AUSGANG%1").arg(n))->value(),
                         soll[n - 1].wert)
            << n;
        EXPECT_EQ(boxAusgang(n), soll[n - 1].count) << n;
    }
    EXPECT_EQ(fehler.back(), 0);
}

TEST_F(DirektFenster, SamplingWithInput4AsStartStopInputLogsDashes) {
    verbinden();
    QTemporaryDir dir;
    const QString log = dir.filePath("mess.txt");
    simulator->withLine([](sim::Line &l) { l.box('1')->mode = 0x01; });
    eintippen(1, 2.5);
    eintippen(4, 7.0);
    kind<QCheckBox>(fenster.get(), "DATEISPEICHERN")->setChecked(true);
    dialoge.fileAnswers.push_back(log.toStdString());

    QTest::mouseClick(kind<QPushButton>(fenster.get(), "ABFRAGEN"), Qt::LeftButton);
    ASSERT_TRUE(fenster->abfrageLaeuft());
    EXPECT_EQ(kind<QPushButton>(fenster.get(), "ABFRAGEN")->text(), "Abfragen beenden");
    EXPECT_FALSE(kind<QCheckBox>(fenster.get(), "DATEISPEICHERN")->isEnabled());
    EXPECT_TRUE(kind<ui::Led>(fenster.get(), "DATEISPEICHERNLED")->isOn());
    EXPECT_FALSE(fenster->eingang4Verfuegbar());
    auto *plot4 = kind<QCheckBox>(fenster.get(), "PLOT4");
    EXPECT_FALSE(plot4->isChecked());
    for (const char *name : {"PLOT4", "MIN4", "MAX4", "EINGANG4"})
        EXPECT_FALSE(kind<QWidget>(fenster.get(), name)->isEnabled()) << name;

    fenster->timerTick();
    fenster->timerTick();
    EXPECT_NEAR(kind<ui::Meter>(fenster.get(), "EINGANG1")->value(), 2.5, 0.01);
    EXPECT_NEAR(fenster->diagrammwert(1), 25.0, 0.1);
    EXPECT_DOUBLE_EQ(fenster->diagrammwert(4), 0.0); // not asked, though output 4 drives it
    EXPECT_EQ(fenster->chart()->pointCount(), 2);
    // The first sample after the reset request set both minimum and maximum.
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "MIN1")->value(), 2.5, 0.01);
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "MAX1")->value(), 2.5, 0.01);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MIN2")->value(), 0.0);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MAX2")->value(), 0.0);

    QTest::mouseClick(kind<QPushButton>(fenster.get(), "ABFRAGEN"), Qt::LeftButton);
    EXPECT_FALSE(fenster->abfrageLaeuft());
    EXPECT_TRUE(kind<QCheckBox>(fenster.get(), "DATEISPEICHERN")->isEnabled());
    EXPECT_FALSE(kind<ui::Led>(fenster.get(), "DATEISPEICHERNLED")->isOn());

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    QList<QByteArray> proben;
    for (const auto &z : zeilen)
        if (z.count('\t') == 9 && !z.startsWith("Datum"))
            proben.push_back(z);
    ASSERT_EQ(proben.size(), 2);
    for (const auto &p : proben) {
        const auto felder = p.split('\t');
        EXPECT_EQ(felder[5], "-----") << p.toStdString();
        EXPECT_EQ(felder[2].left(4), "2.50") << p.toStdString();
        EXPECT_EQ(felder[9].trimmed(), "7.000") << p.toStdString();
    }
    EXPECT_TRUE(zeilen.contains("Datenerfassung beendet") || zeilen.contains("Datenerfassung beendet\r"));
}

TEST_F(DirektFenster, MinMaxResetStartsAfreshEvenAtTheEndsOfTheRange) {
    verbinden();
    eintippen(2, 5.0);
    eintippen(3, 5.0);
    fenster->abfragen(true);
    fenster->timerTick();
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "MAX2")->value(), 5.0, 0.01);
    // Input 2 drops to exactly 0 V and input 3 rises to exactly full scale:
    // after the reset both must show only the new sample.
    eintippen(2, 0.0);
    eintippen(3, 10.0);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "MINMAXRESET"), Qt::LeftButton);
    fenster->timerTick();
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MIN2")->value(), 0.0);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MAX2")->value(), 0.0);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MIN3")->value(), 10.0);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MAX3")->value(), 10.0);
    fenster->abfragen(false);
}

TEST_F(DirektFenster, CancellingTheFileDialogSamplesWithoutALog) {
    verbinden();
    kind<QCheckBox>(fenster.get(), "DATEISPEICHERN")->setChecked(true);
    fenster->abfragen(true); // the scripted file dialog answers "cancel"
    EXPECT_EQ(dialoge.count("file"), 1);
    EXPECT_TRUE(fenster->abfrageLaeuft());
    EXPECT_FALSE(kind<ui::Led>(fenster.get(), "DATEISPEICHERNLED")->isOn());
    fenster->timerTick();
    EXPECT_EQ(dialoge.count("message"), 0);
    fenster->abfragen(false);
}

TEST_F(DirektFenster, AnInputThatFailsStopsSamplingAndIsLogged) {
    verbinden();
    QTemporaryDir dir;
    const QString log = dir.filePath("mess.txt");
    kind<QCheckBox>(fenster.get(), "DATEISPEICHERN")->setChecked(true);
    dialoge.fileAnswers.push_back(log.toStdString());
    fenster->abfragen(true);
    ASSERT_TRUE(fenster->abfrageLaeuft());
    EXPECT_TRUE(fenster->eingang4Verfuegbar());
    QELVRX2_Timeout(1, 0.2);
    simulator->stop();
    fenster->timerTick();
    EXPECT_FALSE(fenster->abfrageLaeuft());
    EXPECT_NE(fehler.back(), 0);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Fehler - Daten\xFC"
                                     "bertragung abgebrochen"));
}

TEST_F(DirektFenster, LeavingTheWindowStopsSamplingExceptInHelpMode) {
    verbinden();
    std::vector<ui::Fenster> gezeigt;
    ui::setFensterwahl([&](ui::Fenster f) { gezeigt.push_back(f); });
    auto *zurueck = kind<QPushButton>(fenster.get(), "ZURUECK");

    fenster->abfragen(true);
    ui::setDirekthilfe(true);
    QTest::mouseClick(zurueck, Qt::LeftButton);
    ui::setDirekthilfe(false);
    EXPECT_TRUE(fenster->abfrageLaeuft());
    EXPECT_TRUE(gezeigt.empty());

    QTest::mouseClick(zurueck, Qt::LeftButton);
    EXPECT_FALSE(fenster->abfrageLaeuft());
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], ui::Fenster::Haupt);

    fenster->abfragen(true);
    fenster->fensterMenu()->actions().at(1)->trigger(); // "COM-Einstellung"
    EXPECT_FALSE(fenster->abfrageLaeuft());
    EXPECT_EQ(gezeigt.back(), ui::Fenster::Com);
    ui::setFensterwahl({});
}

TEST_F(DirektFenster, IntervalFloorAndZoomClamps) {
    // Typed text -> what the field shows and what the timer or chart uses.
    auto *zeit = feld("ABTASTZEIT");
    struct Intervall {
        const char *text;
        const char *angezeigt;
        int ms;
    } intervalle[] = {{"0,5", "0.50", 500}, {"0.05", "0.05", 200}, {"1.4", "1.40", 1400},
                      {"2,", "2.00", 2000},  {"x", "2.00", 2000}};
    for (const Intervall &c : intervalle) {
        testsupport::eintippen(zeit, c.text, Abschluss::Tab);
        EXPECT_EQ(zeit->text(), c.angezeigt) << c.text;
        EXPECT_EQ(fenster->timer()->interval(), c.ms) << c.text;
    }

    struct Zoom {
        const char *feld;
        const char *text;
        double wert;
    } zooms[] = {{"ZOOMY", "150", 100}, {"ZOOMY", "5", 10},   {"ZOOMY", "40", 40},   {"ZOOMX", "20000", 10000},
                 {"ZOOMX", "0", 10},    {"ZOOMX", "150", 150}, {"ZOOMX", "99,6", 100}};
    for (const Zoom &c : zooms) {
        testsupport::eintippen(feld(c.feld), c.text);
        EXPECT_DOUBLE_EQ(feld(c.feld)->value(), c.wert) << c.feld << " " << c.text;
    }
    EXPECT_DOUBLE_EQ(fenster->chart()->yMax(), 40.0);
    EXPECT_EQ(fenster->chart()->pointsPerScreen(), 100);

    kind<QCheckBox>(fenster.get(), "PLOT3")->setChecked(false);
    EXPECT_FALSE(fenster->chart()->traceVisible(2));
}

TEST_F(DirektFenster, ScalingFollowsTheConfiguration) {
    gKonfig.inskalamax[0] = 1000.0;
    config::EinheitSetzen(gKonfig.ineinheit[0], "mbar");
    gKonfig.outskalamax[1] = 100000.0;
    Direktpanel_SkaliereElemente();
    auto *meter = kind<ui::Meter>(fenster.get(), "EINGANG1");
    EXPECT_DOUBLE_EQ(meter->maximum(), 1000.0);
    EXPECT_EQ(meter->decimals(), 1);
    EXPECT_EQ(meter->label(), "mbar");
    EXPECT_EQ(kind<ui::Zahlenfeld>(fenster.get(), "MAX1")->decimals(), 1);
    auto *knob = kind<ui::Knob>(fenster.get(), "AUSGANG2");
    EXPECT_DOUBLE_EQ(knob->maximum(), 100000.0);
    EXPECT_EQ(knob->decimals(), 0);
    EXPECT_EQ(kind<ui::Zahlenfeld>(fenster.get(), "BEGRENZUNG2")->decimals(), 0);
    EXPECT_EQ(kind<ui::Knob>(fenster.get(), "AUSGANG3")->decimals(), 3);
}

// Minimum and maximum already sampled follow a new scaling like the meter,
// instead of standing in the old units.
TEST_F(DirektFenster, SampledMinimumAndMaximumFollowTheScaling) {
    verbinden();
    eintippen(1, 2.5);
    fenster->abfragen(true);
    fenster->timerTick();
    fenster->abfragen(false);
    gKonfig.inskalamax[0] = 100.0;
    Direktpanel_SkaliereElemente();
    EXPECT_NEAR(kind<ui::Meter>(fenster.get(), "EINGANG1")->value(), 25.0, 0.1);
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "MIN1")->value(), 25.0, 0.1);
    EXPECT_NEAR(kind<ui::Zahlenfeld>(fenster.get(), "MAX1")->value(), 25.0, 0.1);
}

TEST_F(DirektFenster, DirektSettingsReadAndWrite) {
    shell::IniFile ini;
    ASSERT_EQ(ini.parse("[direkt]\r\nkurve2 = 0\r\nkurve3 = 5\r\ngrenze3 = 7.5\r\n"), 0);
    ReadIniDirektpanel(ini);
    EXPECT_TRUE(kind<QCheckBox>(fenster.get(), "PLOT1")->isChecked()); // absent: default on
    EXPECT_FALSE(kind<QCheckBox>(fenster.get(), "PLOT2")->isChecked());
    EXPECT_FALSE(fenster->chart()->traceVisible(1));
    EXPECT_TRUE(kind<QCheckBox>(fenster.get(), "PLOT3")->isChecked());
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "BEGRENZUNG3")->value(), 7.5);
    EXPECT_DOUBLE_EQ(kind<ui::Zahlenfeld>(fenster.get(), "BEGRENZUNG1")->value(), 10.0);

    shell::IniFile aus;
    WriteIniDirektpanel(aus);
    int kurve = -1;
    double grenze = 0;
    EXPECT_EQ(aus.GetInt("direkt", "kurve2", kurve), 1);
    EXPECT_EQ(kurve, 0);
    EXPECT_EQ(aus.GetInt("direkt", "kurve3", kurve), 1);
    EXPECT_EQ(kurve, 1);
    EXPECT_EQ(aus.GetDouble("direkt", "grenze3", grenze), 1);
    EXPECT_DOUBLE_EQ(grenze, 7.5);
}

// A limit the window could not have written (NaN, outside the output's
// range) keeps the default, as a malformed one does; the range is the one of
// the configuration read just before.
TEST_F(DirektFenster, LimitsNoWindowWritesKeepTheDefault) {
    gKonfig.outskalamax[1] = 1000.0; // output 2: 0..1000
    struct Fall {
        const char *zeile;
        double grenze1, grenze2;
    } faelle[] = {
        {"grenze1 = nan\r\ngrenze2 = NaN", 10.0, 10.0},
        {"grenze1 = 20\r\ngrenze2 = 1000.5", 10.0, 10.0},
        {"grenze1 = -1\r\ngrenze2 = -0.001", 10.0, 10.0},
        {"grenze1 = inf\r\ngrenze2 = -Inf", 10.0, 10.0},
        {"grenze1 = 7,5\r\ngrenze2 = 1e400", 10.0, 10.0},
        {"grenze1 = 2.5\r\ngrenze2 = 800", 2.5, 800.0},
        {"grenze1 = 0\r\ngrenze2 = 1000", 0.0, 1000.0},
    };
    for (const Fall &f : faelle) {
        shell::IniFile zurueck, ini;
        ASSERT_EQ(zurueck.parse("[direkt]\r\ngrenze1 = 10\r\ngrenze2 = 10\r\n"), 0);
        ReadIniDirektpanel(zurueck);
        ASSERT_EQ(ini.parse(std::string("[direkt]\r\n") + f.zeile + "\r\n"), 0);
        ReadIniDirektpanel(ini);
        EXPECT_DOUBLE_EQ(feld("BEGRENZUNG1")->value(), f.grenze1) << f.zeile;
        EXPECT_DOUBLE_EQ(feld("BEGRENZUNG2")->value(), f.grenze2) << f.zeile;
    }
}

TEST_F(DirektFenster, PinOutAndHelpTexts) {
    QAction *pins = fenster->findChild<QAction *>("PINBELEGUNG");
    ASSERT_NE(pins, nullptr);
    pins->trigger();
    ASSERT_EQ(dialoge.count("message"), 1);
    EXPECT_EQ(dialoge.shown.back().title, "VRX-2 Pinbelegung");
    EXPECT_EQ(
        dialoge.shown.back().text.rfind("Pinbelegung für den Direktbetrieb\n\nPin 1:    UB +15V DC\n", 0),
        0u);
    EXPECT_NE(dialoge.shown.back().text.find("\nPin 16:  Eingang 4"), std::string::npos);

    // Help mode: a click on the sampling button explains it and starts nothing.
    verbinden();
    ui::setDirekthilfe(true);
    QTest::mouseClick(kind<QPushButton>(fenster.get(), "ABFRAGEN"), Qt::LeftButton);
    ui::setDirekthilfe(false);
    EXPECT_FALSE(fenster->abfrageLaeuft());
    EXPECT_EQ(dialoge.shown.back().text, "Schaltet die laufende Abfrage der\nEingänge ein und aus.");
    if (const char *dir = std::getenv("VRX2_SCREENSHOT_DIR"))
        fenster->grab().save(QString("%1/direkt_window.png").arg(dir));
}

} // namespace

int main(int argc, char **argv) { return testsupport::fensterTestsAusfuehren(argc, argv); }
