// Reading a measurement log back and exporting it as CSV.

#include "config/konfig.h"
#include "direct/clock.h"
#include "direct/log_lesen.h"
#include "direct/messlog.h"

#include "script_clock.h"
#include "scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

using namespace direct;

namespace {

// A file that cannot be opened yields "<fehlt>", so a comparison shows that plainly instead of an
// empty string.
std::string lesen(const QString &pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<fehlt>";
}

// ASSERT_TRUE in a helper only returns from the helper, so the calling test carries on after a
// failed open.
void schreiben(const QString &pfad, const std::string &text) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// The header the writer produces when all eight channels are in volts.
constexpr const char *kKopf = "Datum\tUhrzeit\tEing1[V]\tEing2[V]\tEing3[V]\tEing4[V]"
                              "\tAusg1[V]\tAusg2[V]\tAusg3[V]\tAusg4[V]\n";

} // namespace

// TageSeit1970 counts days from the epoch, negative before it; LogDatumText and LogUhrzeitText
// format seconds since the epoch.
TEST(LogKalender, DatesAndTimesRoundTrip) {
    EXPECT_EQ(TageSeit1970(1970, 1, 1), 0);
    EXPECT_EQ(TageSeit1970(1969, 12, 31), -1);
    EXPECT_EQ(TageSeit1970(2024, 3, 1) - TageSeit1970(2024, 2, 28), 2) << "leap year";
    // 2100 is divisible by 100 but not by 400, so it has no leap day and the two days are
    // adjacent.
    EXPECT_EQ(TageSeit1970(2100, 3, 1) - TageSeit1970(2100, 2, 28), 1) << "no leap year";
    // 23 * 3600 + 59 * 60 + 59 = 86399 seconds is the last second of the leap day; one more rolls
    // into the next month at 00:00:00.
    const std::int64_t t = TageSeit1970(2024, 2, 29) * 86400 + 23 * 3600 + 59 * 60 + 59;
    EXPECT_EQ(LogDatumText(t), "29.02.2024");
    EXPECT_EQ(LogUhrzeitText(t), "23:59:59");
    EXPECT_EQ(LogDatumText(t + 1), "01.03.2024");
    EXPECT_EQ(LogUhrzeitText(t + 1), "00:00:00");
}

// What the program's own writer produced, over several runs, is read back
// sample for sample.
TEST(LogLesen, ReadsWhatTheWriterWrote) {
    // The writer takes ranges and units from gKonfig and time from the installed clock, so both
    // are set before the first run.
    gKonfig = config::KonfigStandard();
    testsupport::ScriptedDialogs dialoge;
    ScriptClock uhr;
    setClock(&uhr);
    QTemporaryDir dir;
    const QString pfad = dir.filePath("log.txt");
    // Text before the first run; the reader later counts it as one unknown line.
    schreiben(pfad, "Messung am Prüfstand\n");

    // Run 1 crosses midnight and ends with the stop button.
    dialoge.fileAnswers = {pfad.toStdString()};
    ASSERT_EQ(LogDateiOeffnen(true, LogBereicheAusKonfig()), 0);
    // Two date readings per line (before and after the time).
    uhr.daten = {"12-31-2026", "12-31-2026", "12-31-2026", "12-31-2026", "01-01-2027", "01-01-2027"};
    // One time per line: the third line's dates already read the new day, so its sample lies one
    // second after the second across the year's end.
    uhr.zeiten = {"23:59:58", "23:59:59", "00:00:00"};
    LogWerte w;
    // Values are percentages of each range: with 0..10 V the input value 30 reads back as 3.0 V
    // and output 25 as 2.5 V.
    w.ausgangswert = {25, 0, 0, 100};
    for (double v : {10.0, 20.0, 30.0}) {
        w.diagrammwert = {v, 50, 100, 0};
        ASSERT_EQ(LogZeileSchreiben(w), 0);
    }
    // The end marker makes the reader set beendet for this run.
    LogText(kLogBeendet);
    LogDateiSchliessen();

    // Run 2: input 4 is the start/stop input; other units; broken off.
    gKonfig.inskalamax[0] = 1000.0;
    config::EinheitSetzen(gKonfig.ineinheit[0], "mBar");
    dialoge.fileAnswers = {pfad.toStdString()};
    ASSERT_EQ(LogDateiOeffnen(true, LogBereicheAusKonfig()), 0);
    uhr.daten = {"01-02-2027"};
    uhr.zeiten = {"08:00:00"};
    // Input 4 not available is written as "-----" and read back as NaN.
    w.eingang4Verfuegbar = false;
    w.diagrammwert = {12.5, 0, 0, 0};
    ASSERT_EQ(LogZeileSchreiben(w), 0);
    // The text line after kLogAbbruch becomes the run's abbruch reason, and beendet stays false.
    LogText(kLogAbbruch);
    LogText("Zeitüberschreitung\n");
    LogDateiSchliessen();
    setClock(nullptr);
    gKonfig = config::KonfigStandard();

    LogInhalt log;
    // LogDateiLesen returns 0 and fills log; every run found in the file becomes one entry of
    // laeufe.
    ASSERT_EQ(LogDateiLesen(pfad.toStdString(), log), 0);
    EXPECT_EQ(log.unbekannteZeilen, 1) << "the text above the first run";
    ASSERT_EQ(log.laeufe.size(), 2u);

    const LogLauf &a = log.laeufe[0];
    ASSERT_EQ(a.proben.size(), 3u);
    EXPECT_TRUE(a.beendet);
    EXPECT_TRUE(a.abbruch.empty());
    // The writer's start block carries range lines, so this run has ranges, units and decimal
    // counts from them.
    EXPECT_TRUE(a.bereiche);
    EXPECT_EQ(a.eingang[0].hi, 10.0);
    EXPECT_EQ(a.ausgang[3].einheit, "V");
    EXPECT_EQ(a.spalten[0], "Eing1[V]");
    EXPECT_EQ(a.spalten[7], "Ausg4[V]");
    // stellen holds the decimal count per column: 3 for 0..10 V here, 1 for 0..1000 mBar in run 2.
    EXPECT_EQ(a.stellen[0], 3);
    // Sample times are whole seconds since the epoch, so one-second neighbours differ by 1.
    EXPECT_EQ(a.proben[1].zeit - a.proben[0].zeit, 1);
    EXPECT_EQ(a.proben[2].zeit - a.proben[1].zeit, 1) << "across midnight and the new year";
    EXPECT_EQ(LogDatumText(a.proben[2].zeit), "01.01.2027");
    EXPECT_DOUBLE_EQ(a.proben[2].werte[0], 3.0);
    EXPECT_DOUBLE_EQ(a.proben[0].werte[2], 10.0);
    EXPECT_DOUBLE_EQ(a.proben[0].werte[4], 2.5);

    const LogLauf &b = log.laeufe[1];
    ASSERT_EQ(b.proben.size(), 1u);
    EXPECT_FALSE(b.beendet);
    // The reason keeps the file's bytes: ü stays the single byte 0xFC and is not turned into
    // UTF-8.
    EXPECT_EQ(b.abbruch, "Zeit\xFC" "berschreitung") << "Windows-1252 as on disk";
    EXPECT_EQ(b.spalten[0], "Eing1[mBar]");
    EXPECT_EQ(b.stellen[0], 1);
    EXPECT_DOUBLE_EQ(b.proben[0].werte[0], 125.0);
    EXPECT_TRUE(std::isnan(b.proben[0].werte[3])) << "-----";
}

// Each case gives the expected runs, samples and unreadable lines. A cut-off last line is dropped
// and counted; samples without header still form a run; an impossible date or time, a non-number
// or an extra field drop the line; a run without samples is not kept; a second header starts a new
// run.
TEST(LogLesen, ToleratesWhatFilesMeetOnTheWay) {
    const std::string probe = "06.12.2026\t20:39:15\t1.234\t0.000\t10.000\t5.000\t0.000\t2.500\t10.000\t0.000";
    const struct {
        const char *was;
        std::string text;
        std::size_t laeufe, proben;
        int unbekannt;
    } faelle[] = {
        {"CR LF line ends", "\r\n\r\nDatenerfassung gestartet\r\n" + std::string(kKopf) + probe + "\r\n" + probe + "\r\n",
         1, 2, 0},
        {"a line cut short by a crash", std::string(kKopf) + probe + "\n06.12.2026\t20:39:16\t1.2", 1, 1, 1},
        {"samples without header", probe + "\n" + probe + "\n", 1, 2, 0},
        {"decimal commas", "06.12.2026\t20:39:15\t1,234\t0,000\t10,000\t5,000\t0,000\t2,500\t10,000\t0,000\n", 1, 1,
         0},
        {"no such day", "31.02.2026\t20:39:15\t1.2\t0\t0\t0\t0\t0\t0\t0\n", 0, 0, 1},
        {"no such hour", "06.12.2026\t24:00:00\t1.2\t0\t0\t0\t0\t0\t0\t0\n", 0, 0, 1},
        {"a field that is no number", "06.12.2026\t20:39:15\tx\t0\t0\t0\t0\t0\t0\t0\n", 0, 0, 1},
        {"an extra field", probe + "\t1.0\n", 0, 0, 1},
        {"a run stopped at once holds nothing",
         "\n\nDatenerfassung gestartet\n" + std::string(kKopf) + "Datenerfassung beendet\n", 0, 0, 0},
        {"two headers without a start marker",
         std::string(kKopf) + probe + "\n" + std::string(kKopf) + probe + "\n" + probe + "\n", 2, 3, 0},
    };
    for (const auto &f : faelle) {
        const LogInhalt log = LogParsen(f.text);
        EXPECT_EQ(log.laeufe.size(), f.laeufe) << f.was;
        EXPECT_EQ(log.probenAnzahl(), f.proben) << f.was;
        EXPECT_EQ(log.unbekannteZeilen, f.unbekannt) << f.was;
    }
    // Without a header the columns are named by channel with no unit.
    const LogInhalt ohneKopf = LogParsen(probe + "\n");
    EXPECT_EQ(ohneKopf.laeufe[0].spalten[3], "Eing4");
    EXPECT_EQ(ohneKopf.laeufe[0].spalten[4], "Ausg1");
}

// A missing file and a file whose only run has no samples give different error codes.
TEST(LogLesen, RefusesFilesItCannotUse) {
    QTemporaryDir dir;
    LogInhalt log;
    EXPECT_EQ(LogDateiLesen(dir.filePath("fehlt.txt").toStdString(), log), kFehlerLogLesenOeffnen);
    const QString leer = dir.filePath("leer.txt");
    schreiben(leer, "\n\nDatenerfassung gestartet\n" + std::string(kKopf) + "Datenerfassung beendet\n");
    EXPECT_EQ(LogDateiLesen(leer.toStdString(), log), kFehlerLogOhneMesswerte);
}

TEST(LogCsv, SeparatorAndDecimalSignAsChosen) {
    const std::string text = std::string(kKopf) +
                             "31.12.2026\t23:59:59\t1.234\t0.000\t10.000\t-----\t0.000\t2.500\t10.000\t-1.000\n"
                             "01.01.2027\t00:00:01\t1.500\t0.000\t10.000\t-----\t0.000\t2.500\t10.000\t0.000\n"
                             "Datenerfassung beendet\n\n\nDatenerfassung gestartet\n"
                             "Datum\tUhrzeit\tEing1[mA;DC]\tEing2[V]\tEing3[V]\tEing4[V]\tAusg1[V]\tAusg2[V]\t"
                             "Ausg3[V]\tAusg4[V]\n"
                             "01.01.2027\t00:01:00\t500.0\t0.000\t0.000\t1.000\t0.000\t0.000\t0.000\t0.000\n";
    const LogInhalt log = LogParsen(text);
    // Sekunden counts from the log's first sample across runs: run 2's sample lies 61 s after it.
    // A field containing the separator is quoted, "-----" gives an empty field, an empty line
    // separates runs, and each value keeps its digits with ',' in place of '.'.
    EXPECT_EQ(LogAlsCsv(log, CsvFormat{';', ','}),
              "Datum;Uhrzeit;Sekunden;Eing1[V];Eing2[V];Eing3[V];Eing4[V];Ausg1[V];Ausg2[V];Ausg3[V];Ausg4[V]\n"
              "31.12.2026;23:59:59;0;1,234;0,000;10,000;;0,000;2,500;10,000;-1,000\n"
              "01.01.2027;00:00:01;2;1,500;0,000;10,000;;0,000;2,500;10,000;0,000\n"
              "\n"
              "Datum;Uhrzeit;Sekunden;\"Eing1[mA;DC]\";Eing2[V];Eing3[V];Eing4[V];Ausg1[V];Ausg2[V];Ausg3[V];"
              "Ausg4[V]\n"
              "01.01.2027;00:01:00;61;500,0;0,000;0,000;1,000;0,000;0,000;0,000;0,000\n");
    // With tab and '.' each value appears with the log's own number text.
    const std::string tab = LogAlsCsv(LogParsen(std::string(kKopf) +
                                                "06.12.2026\t20:39:15\t1.234\t0.000\t10.000\t5.000\t0.000\t2.500\t"
                                                "10.000\t0.000\n"),
                                      CsvFormat{'\t', '.'});
    EXPECT_EQ(tab, "Datum\tUhrzeit\tSekunden\tEing1[V]\tEing2[V]\tEing3[V]\tEing4[V]\tAusg1[V]\tAusg2[V]\tAusg3[V]"
                   "\tAusg4[V]\n06.12.2026\t20:39:15\t0\t1.234\t0.000\t10.000\t5.000\t0.000\t2.500\t10.000\t0.000\n");

    QTemporaryDir dir;
    const QString csv = dir.filePath("log.csv");
    ASSERT_EQ(LogCsvSchreiben(log, csv.toStdString(), CsvFormat{}), 0);
    // The written file must equal the CSV built in memory, so no line-end translation happens on
    // write.
    EXPECT_EQ(lesen(csv), LogAlsCsv(log, CsvFormat{})) << "\\n is the line end here";
    // A path in a missing directory cannot be opened and returns kFehlerCsvOeffnen.
    EXPECT_EQ(LogCsvSchreiben(log, dir.filePath("fehlt/log.csv").toStdString(), CsvFormat{}), kFehlerCsvOeffnen);
}
