// Text export and import: the exact export text, round trips and every
// import refusal with its line number.

#include "curves/kurven_text.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>

using namespace curves;

namespace {

// Each test gets its own temporary directory, so export and import files never collide between
// tests; the scripted dialogs record every message and hand out file answers.
class KurvenTextTest : public ::testing::Test {
  protected:
    // Should the temporary directory not be created, every path built from it would be useless, so
    // the fatal assertion stops the test first.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string pfad(const char *name) const { return dir_.filePath(name).toStdString(); }
    // Writes in binary, so CR LF line ends and raw bytes such as 0xB5 reach the importer exactly
    // as given; the file is always named import.txt and truncated, so each case replaces the last
    // one.
    std::string schreiben(const std::string &inhalt) {
        const std::string p = pfad("import.txt");
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is handed to the importer.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << inhalt;
        return p;
    }
    // Reads the whole file in binary, so the export text is compared byte for byte, line ends
    // included.
    static std::string lesen(const std::string &p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    QTemporaryDir dir_;
    testsupport::ScriptedDialogs dialoge;
};

// The header the export writes before the first point, ending in a blank line; tests compare it
// verbatim, spelling included.
const std::string kKopf =
    "# Kurven exportiert aus VRX2-Dadaduvad\n# Spalte 1 = Zeit in Sekunden\n"
    "# Spalte 2 = Y-Wert in Prozent\n# Spalte 3 = Zeitbasis\n# Spalte 4 = Kuvennummer\n\n";

} // namespace

TEST_F(KurvenTextTest, ExportNeuerKurven) {
    Kurvensatz ks;
    // Trace of the expected text: 4095 gives 100.00 %, 2047 gives 49.99 % and 1 gives 0.02 %; 250
    // units of 10 ms put the second point at 2.500 s, and 3 units of time base 5 ("1min") put the
    // third at 182.500 s. The untouched curves export as one point at 0 s, 0 %, 10ms.
    ks.kurven[1].punkte = {{4095, 250, 1}, {2047, 3, 5}, {1, 1, 6}};
    dialoge.fileAnswers.push_back(pfad("export.txt"));
    ASSERT_EQ(KurvenExportieren(ks), 0);
    EXPECT_EQ(dialoge.shown.at(0).title, "Kurven exportieren");
    EXPECT_EQ(lesen(pfad("export.txt")),
              kKopf + "0.000\t0.00\t10ms\t1\n\n"
                      "0.000\t100.00\t10ms\t2\n2.500\t49.99\t1min\t2\n182.500\t0.02\t1std\t2\n\n"
                      "0.000\t0.00\t10ms\t3\n\n"
                      "0.000\t0.00\t10ms\t4\n\n");
    // A file in a directory that does not exist cannot be opened, so the export fails with its
    // code.
    EXPECT_EQ(KurvenTextSchreiben(pfad("fehlt/export.txt"), ks), kFehlerExportOeffnen);
}

TEST_F(KurvenTextTest, RundreiseUeberText) {
    Kurvensatz quelle;
    quelle.kurven[0].punkte = {{0, 250, 1}, {4095, 7, 3}, {100, 2, 2}, {3000, 1, 4}};
    quelle.kurven[2].punkte = {{4095, 65535, 1}, {0, 1, 6}};
    ASSERT_EQ(KurvenTextSchreiben(pfad("rund.txt"), quelle), 0);

    Kurvensatz ks;
    // Fields the text does not carry get non-default values, to show that the import leaves them
    // as they were.
    ks.aktuell = 3;
    ks.kurven[1].kommentar = "bleibt";
    ks.kurven[1].zyklen = 7;
    ASSERT_EQ(KurvenTextLesen(pfad("rund.txt"), ks), 0);
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        // The code goes through percent with two decimals: 4095 and 0 come
        // back exactly, others may lose one count.
        ASSERT_EQ(ks.kurven[i].punkte.size(), quelle.kurven[i].punkte.size()) << i;
        for (std::size_t n = 0; n < ks.kurven[i].punkte.size(); ++n) {
            EXPECT_EQ(ks.kurven[i].punkte[n].laenge, quelle.kurven[i].punkte[n].laenge) << i << "/" << n;
            EXPECT_EQ(ks.kurven[i].punkte[n].zeitbasis, quelle.kurven[i].punkte[n].zeitbasis)
                << i << "/" << n;
            EXPECT_NEAR(ks.kurven[i].punkte[n].y, quelle.kurven[i].punkte[n].y, 1) << i << "/" << n;
        }
    }
    EXPECT_EQ(ks.kurven[2].punkte[0].y, 4095);
    EXPECT_EQ(ks.aktuell, 3);
    EXPECT_EQ(ks.kurven[1].kommentar, "bleibt");
    EXPECT_EQ(ks.kurven[1].zyklen, 7);
    EXPECT_TRUE(ks.geaendert);
    // Every curve came from the file, so every one has an undo snapshot.
    EXPECT_EQ(ks.kurven[0].undo.undoAnzahl, 1);
    EXPECT_EQ(ks.kurven[3].undo.undoAnzahl, 1);
}

TEST_F(KurvenTextTest, ImportNurEinerKurve) {
    // Blank lines, blanks-only lines, comments and CR LF line ends are skipped;
    // the last point gets length 1; the other curves keep their points.
    Kurvensatz ks;
    // Curve 1 is not in the file: it must keep this point and get no undo snapshot.
    ks.kurven[0].punkte = {{5, 5, 5}};
    ks.aktuell = 0;
    ASSERT_EQ(
        KurvenTextLesen(schreiben("  # Kommentar\r\n\r\n   \t \r\n0\t50\t10ms\t2\r\n2.5\t0\t10ms\t2"), ks),
        0);
    // 50 % comes back as code 2047, and the 2.5 s gap at 10 ms is 250 units; the closing point
    // gets length 1.
    EXPECT_EQ(ks.kurven[1].punkte, (Punkte{{2047, 250, 1}, {0, 1, 1}}));
    EXPECT_EQ(ks.kurven[0].punkte, (Punkte{{5, 5, 5}}));
    EXPECT_EQ(ks.kurven[0].undo.undoAnzahl, 0);
    EXPECT_EQ(ks.aktuell, 0);
    EXPECT_TRUE(dialoge.shown.empty());
}

TEST_F(KurvenTextTest, ZeilenUeber95ZeichenWerdenGekuerzt) {
    Kurvensatz ks;
    // 12 characters of values plus 83 blanks fill the first 95 characters, so "Rest" starts at
    // character 96 and is cut away before the line is parsed.
    const std::string lang = "0\t100\t1sek\t1" + std::string(83, ' ') + "Rest ab Zeichen 96";
    ASSERT_EQ(KurvenTextLesen(schreiben(lang + "\n"), ks), 0);
    EXPECT_EQ(ks.kurven[0].punkte, (Punkte{{4095, 1, 3}}));
}

TEST_F(KurvenTextTest, Importfehler) {
    struct Fall {
        const char *inhalt;
        int code;
        const char *text;
    };
    const std::vector<Fall> faelle = {
        {"# a\n0\t50\t10ms\n", kFehlerImportWerte, "Fehler in Zeile 2:\nFalsche oder zu wenig Werte."},
        {"0\tnan\t10ms\t1\n", kFehlerImportWerte, "Fehler in Zeile 1:\nFalsche oder zu wenig Werte."},
        {"+-0\t1\t10ms\t1\n", kFehlerImportWerte, "Fehler in Zeile 1:\nFalsche oder zu wenig Werte."},
        {"0\t1\t10ms\t+-1\n", kFehlerImportWerte, "Fehler in Zeile 1:\nFalsche oder zu wenig Werte."},
        {"0\t1\t10ms\t5\n", kFehlerImportKurvennummer,
         "Fehler in Zeile 1:\nKurvennummer 5 ist nicht erlaubt."},
        {"0\t1\t10ms\t0\n", kFehlerImportKurvennummer,
         "Fehler in Zeile 1:\nKurvennummer 0 ist nicht erlaubt."},
        {"0\t1\t10ms\t2\n\n0\t1\t10ms\t1\n0\t1\t10ms\t2\n", kFehlerImportZusammenhang,
         "Fehler in Zeile 4:\nAlle Punkte der Kurve 2 müssen zusammenhängend sein."},
        {"0\t1\t10MS\t1\n", kFehlerImportZeitbasis, "Fehler in Zeile 1:\nUnbekannte Zeitbasis '10MS'."},
        {"0\t1\t10\xB5s\t1\n", kFehlerImportZeitbasis, "Fehler in Zeile 1:\nUnbekannte Zeitbasis '10µs'."},
        {"0\t100.0001\t10ms\t1\n", kFehlerImportYWert,
         "Fehler in Zeile 1:\nY-Wert von 100.000 Prozent ist nicht erlaubt\n(erlaubt sind 0 bis 100 "
         "Prozent)."},
        {"0\t-0.5\t10ms\t1\n", kFehlerImportYWert,
         "Fehler in Zeile 1:\nY-Wert von -0.500 Prozent ist nicht erlaubt\n(erlaubt sind 0 bis 100 "
         "Prozent)."},
        {"0.01\t1\t10ms\t1\n", kFehlerImportStart, "Fehler in Zeile 1:\nKurve muß bei Zeit=0 beginnen."},
        {"0\t1\t10ms\t1\n0\t1\t10ms\t1\n", kFehlerImportFortlaufend,
         "Fehler in Zeile 2:\nZeitangaben nicht fortlaufend."},
        {"0\t1\t10ms\t1\n655.36\t1\t10ms\t1\n", kFehlerImportZuLang,
         "Fehler in Zeile 2:\nKuvenabschnitt zu lang\n(muß kleiner sein als 65536 Zeiteinheiten)."},
        {"0\t50\t1sek\t1\n2.5\t0\t10ms\t1\n", kFehlerImportRaster,
         "Fehler in Zeile 2:\nZeitunterschied von 2.500 Sekunden läßt sich nicht\ndurch die Zeitbasis 1sek "
         "ausdrücken."},
        {"0\t50\t1std\t1\n0.000002\t0\t10ms\t1\n", kFehlerImportNull,
         "Fehler in Zeile 2:\nZeitunterschied zwischen zwei Punkten muß größer Null sein."},
        {"# nur Kopf\n\n", kFehlerImportLeer, "Keine Kurvendaten gefunden."},
    };
    // Each case starts from curve 1 holding {1, 2, 3}; a refused import must leave that point and
    // the modified flag untouched and show exactly one "Importfehler" dialog.
    for (const Fall &f : faelle) {
        Kurvensatz ks;
        ks.kurven[0].punkte = {{1, 2, 3}};
        // Cleared per case, so the size check only counts this import's dialogs.
        dialoge.shown.clear();
        EXPECT_EQ(KurvenTextLesen(schreiben(f.inhalt), ks), f.code) << f.inhalt;
        ASSERT_EQ(dialoge.shown.size(), 1u) << f.inhalt;
        EXPECT_EQ(dialoge.shown[0].title, "Importfehler");
        EXPECT_EQ(dialoge.shown[0].text, f.text);
        EXPECT_EQ(ks.kurven[0].punkte, (Punkte{{1, 2, 3}})) << f.inhalt;
        EXPECT_FALSE(ks.geaendert);
    }
    Kurvensatz ks;
    // Only the return code is checked for a missing file, not its dialog.
    EXPECT_EQ(KurvenTextLesen(pfad("fehlt.txt"), ks), kFehlerImportOeffnen);
}
