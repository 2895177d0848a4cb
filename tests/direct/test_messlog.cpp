#include "config/konfig.h"
#include "direct/clock.h"
#include "direct/messlog.h"

#include "script_clock.h"
#include "scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <vector>

using namespace direct;

namespace {

// A file that cannot be opened yields "<fehlt>", which no expected text equals.
std::string lesen(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return f.readAll().toStdString();
}

class Messlog : public ::testing::Test {
protected:
    void SetUp() override
    {
        gKonfig = config::KonfigStandard();
        uhr.daten = {"12-06-2026"};
        uhr.zeiten = {"20:39:15"};
        setClock(&uhr);
        // Each LED change is appended, true for on, so tests compare the whole on/off sequence.
        setLogLedHook([this](bool an) { led.push_back(an); });
        pfad = dir.filePath("log.txt").toStdString();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so a log left open there is closed before
        // the next test.
        LogDateiSchliessen();
        setClock(nullptr);
        setLogLedHook({});
        setLogOeffner({});
        gKonfig = config::KonfigStandard();
    }
    // Answers the next file dialog with antwort, nullopt acting as cancel, and starts logging with
    // ranges taken from gKonfig.
    int oeffnen(const std::optional<std::string> &antwort)
    {
        dialoge.fileAnswers = {antwort};
        return LogDateiOeffnen(true, LogBereicheAusKonfig());
    }

    testsupport::ScriptedDialogs dialoge;
    ScriptClock uhr;
    std::vector<bool> led;
    QTemporaryDir dir;
    std::string pfad;
};

// The start block for the default configuration: two blank lines, the start marker, eight range
// lines and the header. Its length sizes the buffers in the write-failure test.
const char *const kStartblockVolt = "\n\nDatenerfassung gestartet\n"
                                    "Eingang1: 0.000..10.000 V\n"
                                    "Eingang2: 0.000..10.000 V\n"
                                    "Eingang3: 0.000..10.000 V\n"
                                    "Eingang4: 0.000..10.000 V\n"
                                    "Ausgang1: 0.000..10.000 V\n"
                                    "Ausgang2: 0.000..10.000 V\n"
                                    "Ausgang3: 0.000..10.000 V\n"
                                    "Ausgang4: 0.000..10.000 V\n"
                                    "Datum\tUhrzeit\tEing1[V]\tEing2[V]\tEing3[V]\tEing4[V]"
                                    "\tAusg1[V]\tAusg2[V]\tAusg3[V]\tAusg4[V]\n";

} // namespace

TEST(Nachkommastellen, OneCountIsResolved)
{
    struct Fall {
        double lo, hi;
        int d;
    };
    for (Fall f : {Fall{0, 10, 3}, Fall{0, 1000, 1}, Fall{0, 100000, 0}, Fall{0, 4095, 0}, Fall{0, 4.095, 3},
                   Fall{10, 0, 3} /* falling scale */, Fall{-100, 100, 2}, Fall{5, 5, 0} /* no range */,
                   Fall{0, 1e-20, 15} /* capped */}) {
        // Decimals are chosen so that one of 4095 counts shows: 10/4095 ≈ 0.0024 needs three,
        // 1000/4095 ≈ 0.24 one and 200/4095 ≈ 0.049 two; a falling scale counts by its span, an
        // empty span gives 0 and a tiny one is capped at 15.
        EXPECT_EQ(Nachkommastellen(f.lo, f.hi, 4095), f.d) << f.lo << ".." << f.hi;
    }
}

TEST_F(Messlog, BlocksAreAppendedAfterExistingContent)
{
    {
        QFile f(QString::fromStdString(pfad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alter Inhalt\n");
    }
    // Opening appends after the existing content instead of replacing it.
    ASSERT_EQ(oeffnen(pfad), 0);
    EXPECT_TRUE(LogDateiOffen());
    LogWerte w;
    // Percentages of 0..10 V: 12.34 is written as 1.234 and 100 as 10.000.
    w.diagrammwert = {12.34, 0, 100, 50};
    w.ausgangswert = {0, 25, 100, 0};
    ASSERT_EQ(LogZeileSchreiben(w), 0);
    w.eingang4Verfuegbar = false;
    ASSERT_EQ(LogZeileSchreiben(w), 0);
    EXPECT_EQ(LogText(kLogBeendet), 0);
    LogDateiSchliessen();
    EXPECT_FALSE(LogDateiOffen());

    // Opening and closing at once adds only a second start block.
    ASSERT_EQ(oeffnen(pfad), 0);
    LogDateiSchliessen();

    const std::string zeile = "06.12.2026\t20:39:15\t1.234\t0.000\t10.000\t5.000\t0.000\t2.500\t10.000\t0.000\n";
    const std::string ohne4 = "06.12.2026\t20:39:15\t1.234\t0.000\t10.000\t-----\t0.000\t2.500\t10.000\t0.000\n";
    EXPECT_EQ(lesen(pfad), "alter Inhalt\n" + std::string(kStartblockVolt) + zeile + ohne4 + "Datenerfassung beendet\n" +
                               kStartblockVolt);
    // The LED goes on at each open and off at each close.
    EXPECT_EQ(led, (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(dialoge.shown.size(), 2u);
    EXPECT_EQ(dialoge.shown[0].title, "Datei zum Speichern/Erweitern");
    EXPECT_EQ(dialoge.shown[0].text, "*.txt append");
}

TEST_F(Messlog, DecimalsAndUnitsFollowTheScaling)
{
    // The ranges decide decimals: 0..1000 gives one, 0..100000 none, -1..1 four. So 50 percent of
    // input 1 prints as 500.0 and 75 percent of output 4 as -1 + 0.75 * 2 = 0.5000.
    gKonfig.inskalamax[0] = 1000.0;
    config::EinheitSetzen(gKonfig.ineinheit[0], "mBar");
    gKonfig.inskalamax[1] = 100000.0;
    config::EinheitSetzen(gKonfig.ineinheit[1], "\xB0" "C"); // Windows-1252 degree sign
    gKonfig.outskalamin[3] = -1.0;
    gKonfig.outskalamax[3] = 1.0;
    ASSERT_EQ(oeffnen(pfad), 0);
    LogWerte w;
    w.diagrammwert = {50, 50, 50, 50};
    w.ausgangswert = {0, 0, 0, 75};
    ASSERT_EQ(LogZeileSchreiben(w), 0);
    EXPECT_EQ(LogText("Fehler - Datenübertragung abgebrochen\n"), 0);
    LogDateiSchliessen();
    std::string text = lesen(pfad);
    EXPECT_NE(text.find("Eingang1: 0.0..1000.0 mBar\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Eingang2: 0..100000 \xB0" "C\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Ausgang4: -1.0000..1.0000 V\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tEing2[\xB0" "C]\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\t500.0\t50000\t5.000\t5.000\t0.000\t0.000\t0.000\t0.5000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Fehler - Daten\xFC" "bertragung abgebrochen\n"), std::string::npos) << "Windows-1252 on disk";
}

TEST_F(Messlog, ASampleAtMidnightCarriesTheDayOfItsTime)
{
    ASSERT_EQ(oeffnen(pfad), 0);
    // First reading: date before midnight, time already after it.
    uhr.daten = {"12-31-2026", "01-01-2027", "01-01-2027", "01-01-2027"};
    uhr.zeiten = {"00:00:00", "00:00:00"};
    // The sample must carry the new day with 00:00:00, and the old day's date must appear nowhere
    // in the file.
    ASSERT_EQ(LogZeileSchreiben(LogWerte{}), 0);
    LogDateiSchliessen();
    std::string text = lesen(pfad);
    EXPECT_NE(text.find("\n01.01.2027\t00:00:00\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("31.12.2026"), std::string::npos) << text;
}

TEST_F(Messlog, CancelStartsWithoutALogAndTheToggleOffClosesIt)
{
    // A cancelled dialog is no error: no log is opened, the LED is untouched, and rows and text
    // are accepted without a log.
    EXPECT_EQ(oeffnen(std::nullopt), 0);
    EXPECT_FALSE(LogDateiOffen());
    EXPECT_TRUE(led.empty());
    EXPECT_EQ(LogZeileSchreiben(LogWerte{}), 0);
    EXPECT_EQ(LogText("x"), 0);

    ASSERT_EQ(oeffnen(pfad), 0);
    // False ends logging: it closes the log and shows no dialog.
    EXPECT_EQ(LogDateiOeffnen(false, LogBereicheAusKonfig()), 0);
    EXPECT_FALSE(LogDateiOffen());
    EXPECT_EQ(dialoge.count("file"), 2) << "toggle off asks nothing";
    EXPECT_EQ(led, (std::vector<bool>{true, false}));

    // A path in a missing directory gives kFehlerLogOeffnen and leaves no log open.
    EXPECT_EQ(oeffnen(dir.filePath("fehlt/log.txt").toStdString()), kFehlerLogOeffnen);
    EXPECT_FALSE(LogDateiOffen());
}

TEST_F(Messlog, AWriteFailureClosesTheLogWithTheCodeOfItsStep)
{
    // The log goes to a memory stream that holds only so many bytes; the
    // first write that does not fit fails as a full disk would.
    const std::string start = "\n\nDatenerfassung gestartet\n";
    // Byte sizes of the block parts: four input range lines, the whole start block, and date and
    // time with their tabs.
    const std::size_t eingaenge = 4 * std::string("Eingang1: 0.000..10.000 V\n").size();
    const std::size_t kopf = std::string(kStartblockVolt).size();
    const std::size_t datum = std::string("06.12.2026\t20:39:15\t").size();
    struct Fall {
        std::size_t platz;
        int oeffnen;
        int zeile;
    };
    // Each buffer is one byte short of a step. Each default field of LogWerte{} takes six bytes,
    // so kopf + datum + 6 + 6 + 6 + 2 cuts inside input 4 and kopf + datum + 4 * 6 + 3 inside
    // output 1. A failing open returns its step's code; a failing row opens with 0 and returns the
    // code from LogZeileSchreiben.
    const Fall faelle[] = {
        {start.size() - 1, kFehlerLogStartmarke, 0},
        {start.size() + eingaenge - 1, kFehlerLogEingangsbereiche, 0},
        {start.size() + 2 * eingaenge - 1, kFehlerLogAusgangsbereiche, 0},
        {kopf - 1, kFehlerLogKopfzeile, 0},
        {kopf + datum - 1, 0, kFehlerLogDatumZeit},
        {kopf + datum + 6 + 6 + 6 + 2, 0, kFehlerLogEingang},
        {kopf + datum + 4 * 6 + 3, 0, kFehlerLogAusgang},
    };
    for (const Fall &f : faelle) {
        std::vector<char> puffer(f.platz);
        // The lambda captures by reference, so it opens this case's buffer.
        setLogOeffner([&](const std::string &) { return fmemopen(puffer.data(), puffer.size(), "w"); });
        led.clear();
        ASSERT_EQ(oeffnen(pfad), f.oeffnen) << f.platz;
        if (f.oeffnen != 0) {
            EXPECT_FALSE(LogDateiOffen());
            // When opening fails the LED never turns on.
            EXPECT_TRUE(led.empty()) << "the LED stays off";
            continue;
        }
        // A failed row write closes the log, so the LED goes on and then off again.
        EXPECT_EQ(LogZeileSchreiben(LogWerte{}), f.zeile) << f.platz;
        EXPECT_FALSE(LogDateiOffen());
        EXPECT_EQ(led, (std::vector<bool>{true, false}));
    }
    // A buffer exactly the size of the start block lets opening succeed, but the end marker no
    // longer fits, so LogText returns kFehlerLogText and closes the log.
    std::vector<char> puffer(kopf);
    setLogOeffner([&](const std::string &) { return fmemopen(puffer.data(), puffer.size(), "w"); });
    ASSERT_EQ(oeffnen(pfad), 0);
    EXPECT_EQ(LogText(kLogBeendet), kFehlerLogText);
    EXPECT_FALSE(LogDateiOffen());
}
