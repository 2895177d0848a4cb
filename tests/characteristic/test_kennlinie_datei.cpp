// ".vxe" files, the unsaved-changes question, and the text export/import.
#include "characteristic/kennlinie_datei.h"

#include "scripted_dialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace kennlinie;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Reads the whole file as raw bytes; a missing file gives an empty vector.
Bytes lesen(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void schreiben(const std::string &path, const Bytes &b) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
}

// The string's bytes are copied unchanged, so raw Windows-1252 characters and CR LF endings reach
// the file exactly as written.
void schreiben(const std::string &path, const std::string &s) { schreiben(path, Bytes(s.begin(), s.end())); }

// Stores v little-endian at offset at; the caller must keep at + 4 within the vector, because no
// bound is checked.
void le32(Bytes &b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// Each point is {Y code, length, third value}; the length is the X distance to the next point.
Kennlinie beispiel() {
    Kennlinie k = KennlinieErzeugen();
    k.points = {{100, 10, 0}, {200, 20, 0}, {300, 1, 0}};
    k.comment = "Heizung \xE4"; // Windows-1252 byte kept as it is
    return k;
}

class Dateien : public ::testing::Test {
protected:
    // Several tests change the global gKonfig, so the defaults are set both before and after each
    // test.
    void SetUp() override { config::KonfigStandardwerteSetzen(gKonfig); }
    void TearDown() override { config::KonfigStandardwerteSetzen(gKonfig); }
    std::string pfad(const char *name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
    // File and question dialogs take their answers from dlg's queues in order and are recorded in
    // dlg.shown.
    testsupport::ScriptedDialogs dlg;
};

} // namespace

// The file is a 1424-byte header followed by 12 bytes per point, three little-endian 32-bit values
// each, so three points give 1460 bytes.
TEST_F(Dateien, VxeLayout) {
    const Kennlinie k = beispiel();
    const Bytes b = VxeBytes(k, Felder{5.0, 2.5, 1}, gKonfig);
    ASSERT_EQ(b.size(), 1424u + 36u);
    // The identification text at offset 0 is NUL-terminated, and bytes 21 to 31 stay zero up to
    // the version word 2 at offset 32.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.data())), "vrx2 Kennlinien Datei");
    EXPECT_TRUE(std::all_of(b.begin() + 21, b.begin() + 32, [](auto c) { return c == 0; }));
    EXPECT_EQ(Bytes(b.begin() + 32, b.begin() + 36), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.data() + 36)), "Heizung \xE4");
    const auto kb = config::KonfigSerialisieren(gKonfig);
    // The serialized configuration starts at 1040, the point count follows at 1392, and the two
    // doubles sit at 1400 and 1408.
    EXPECT_TRUE(std::equal(kb.begin(), kb.end(), b.begin() + 1040));
    EXPECT_EQ(Bytes(b.begin() + 1392, b.begin() + 1396), (Bytes{3, 0, 0, 0}));
    double d;
    std::memcpy(&d, b.data() + 1400, 8); // little-endian host
    EXPECT_DOUBLE_EQ(d, 2047.5);          // 5 V on the scaling of input 2
    std::memcpy(&d, b.data() + 1408, 8);
    EXPECT_DOUBLE_EQ(d, 2.5);
    // The first point's three words are Y 100, length 10 and 0.
    EXPECT_EQ(Bytes(b.begin() + 1424, b.begin() + 1436), (Bytes{100, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Dateien, SaveAndLoadRoundTrip) {
    Kennlinie k = beispiel();
    k.modified = true;
    const std::string p = pfad("kurve"); // the extension is added
    dlg.fileAnswers.push_back(p);
    // The file dialog's answer has no extension; saving appends ".vxe", clears the modified flag
    // and takes the window title from the file name.
    ASSERT_EQ(KennlinieSpeichern(k, Felder{5.0, 2.5, 1}, false), 0);
    EXPECT_EQ(k.path, p + ".vxe");
    EXPECT_EQ(FensterTitel(k), "Kennlinienregler - kurve.vxe");
    EXPECT_FALSE(k.modified);
    EXPECT_EQ(dlg.shown.back().title, "Kennlinie speichern");
    // "Speichern" with a current file asks nothing.
    ASSERT_EQ(KennlinieSpeichern(k, Felder{5.0, 2.5, 1}, false), 0);
    // Only the first save showed a file dialog.
    EXPECT_EQ(dlg.count("file"), 1);

    Kennlinie g = KennlinieErzeugen();
    // Drawing a point leaves one undo step, and loading must not discard it.
    PunktZeichnen(g, 10, 10, {}); // an undo state that loading keeps
    g.modified = false;
    Felder f;
    dlg.fileAnswers.push_back(k.path);
    ASSERT_EQ(KennlinieLaden(g, f), 0);
    // The file's configuration equals gKonfig, so no question is shown.
    EXPECT_EQ(dlg.count("question"), 0); // same configuration: nothing asked
    ASSERT_EQ(g.points.size(), 3u);
    EXPECT_EQ(g.points[1].y, 200);
    EXPECT_EQ(g.points[1].length, 20);
    EXPECT_EQ(g.comment, k.comment);
    EXPECT_DOUBLE_EQ(f.ausgang2, 5.0);
    EXPECT_DOUBLE_EQ(f.zeitkonstante, 2.5);
    EXPECT_EQ(g.path, k.path);
    EXPECT_EQ(g.undoCount, 1);
}

TEST_F(Dateien, LoadAsksAboutADifferentConfiguration) {
    config::Konfig anders = gKonfig;
    anders.outskalamax[0] = 60.0;
    anders.inskalamax[1] = 20.0; // the output-2 value is stored on this scaling
    const std::string p = pfad("a.vxe");
    // On input 2's scaling of 0 to 20, the value 4.0 is 4/20 of 4095, which is code 819.
    gKonfig = anders; // saved under that configuration: 4.0 is stored as code 819
    ASSERT_EQ(VxeSchreiben(p, beispiel(), Felder{4.0, 1.0, 1}, anders), 0);
    config::KonfigStandardwerteSetzen(gKonfig);
    // The order matters: answer 2 keeps the defaults, so the second load still meets a different
    // configuration and asks again; with answer 1 first, gKonfig would already match the file and
    // no question would be shown.
    for (int antwort : {2, 1}) {
        auto &d = dlg;
        d.shown.clear();
        d.fileAnswers.push_back(p);
        d.questionAnswers.push_back(antwort);
        Kennlinie k = KennlinieErzeugen();
        Felder f;
        ASSERT_EQ(KennlinieLaden(k, f), 0);
        ASSERT_EQ(d.count("question"), 1);
        EXPECT_EQ(d.titles().back(), "Konfiguration laden?");
        EXPECT_EQ(d.shown.back().text,
                  "Die Konfiguration (siehe Fenster 'Konfiguration') der geladenen\nKennlinie unterscheidet sich von "
                  "der aktuellen Konfiguration.\nSoll die Konfiguration zusammen mit der Kennlinie geladen werden\n"
                  "oder soll die aktuelle Konfiguration behalten werden?");
        EXPECT_EQ(k.points.size(), 3u); // loaded either way
        // Answer 1 takes over the file's 60, and answer 2 keeps the default 10; code 819 on a
        // scale of 10 gives 2.0.
        EXPECT_EQ(gKonfig.outskalamax[0], antwort == 1 ? 60.0 : 10.0);
        // Taken over with its configuration the field comes back as saved;
        // kept, the stored code is read on the current scaling.
        EXPECT_DOUBLE_EQ(f.ausgang2, antwort == 1 ? 4.0 : 2.0);
    }
}

TEST_F(Dateien, LoadRefusalsChangeNothing) {
    const Bytes gut = VxeBytes(beispiel(), Felder{}, gKonfig);
    // Copies the valid image and applies one change, so each case differs from a loadable file in
    // a single place.
    auto mit = [&](auto aendern) {
        Bytes b = gut;
        aendern(b);
        return b;
    };
    // Offset 1392 holds the point count; from 1424 each point has Y at +0 and length at +4 of its
    // 12 bytes, so 1436 and 1448 are the second and third Y, and 1428 and 1440 the first and
    // second lengths. A second length of 4090 after the first length of 10 puts X at 4100, beyond
    // 4095.
    struct Fall {
        const char *name;
        Bytes bytes;
        int code;
    } faelle[] = {
        {"kopf", Bytes(gut.begin(), gut.begin() + 1423), kFehlerLadenKopf},
        {"punkte fehlen", Bytes(gut.begin(), gut.end() - 1), kFehlerLadenPunkteFehlen},
        {"n groesser als die datei", mit([](Bytes &b) { le32(b, 1392, 4); }), kFehlerLadenPunkteFehlen},
        {"kennung", mit([](Bytes &b) { b[0] = 'V'; }), kFehlerLadenKennung},
        {"version", mit([](Bytes &b) { le32(b, 32, 1); }), kFehlerLadenVersion},
        {"null", mit([](Bytes &b) { le32(b, 1392, 0); }), kFehlerLadenKeinPunkt},
        {"negativ", mit([](Bytes &b) { le32(b, 1392, 0xFFFFFFFF); }), kFehlerLadenKeinPunkt},
        {"riesig", mit([](Bytes &b) { le32(b, 1392, 0x7FFFFFFF); }), kFehlerLadenZuVielePunkte},
        {"y", mit([](Bytes &b) { le32(b, 1424 + 12, 4096); }), kFehlerLadenYBereich},
        {"y negativ", mit([](Bytes &b) { le32(b, 1424 + 24, 0xFFFFFFFF); }), kFehlerLadenYBereich},
        {"laenge 0", mit([](Bytes &b) { le32(b, 1424 + 4, 0); }), kFehlerLadenXNichtSteigend},
        {"laenge negativ", mit([](Bytes &b) { le32(b, 1424 + 16, 0xFFFFFFF0); }), kFehlerLadenXNichtSteigend},
        {"x zu gross", mit([](Bytes &b) { le32(b, 1424 + 16, 4090); }), kFehlerLadenXBereich},
    };
    // Each refusal must leave the points, comment and fields as they were, but it clears the path.
    // A count of 0xFFFFFFFF is read as -1 and counts as no point.
    for (const auto &f : faelle) {
        const std::string p = pfad("x.vxe");
        schreiben(p, f.bytes);
        Kennlinie k = KennlinieErzeugen();
        // Path and comment are set so that clearing or keeping them can be observed.
        k.path = "/alt.vxe";
        k.comment = "bleibt";
        Felder felder{7.0, 8.0, 2};
        dlg.fileAnswers.push_back(p);
        EXPECT_EQ(KennlinieLaden(k, felder), f.code) << f.name;
        EXPECT_EQ(k.points.size(), 1u) << f.name;
        EXPECT_EQ(k.comment, "bleibt");
        EXPECT_EQ(felder.ausgang2, 7.0);
        EXPECT_TRUE(k.path.empty()); // a later "Speichern" asks for a name
    }
    // The last length does not shape the curve and is not checked.
    Bytes b = mit([](Bytes &b) { le32(b, 1424 + 28, 0xFFFFFFFF); });
    VxeInhalt in;
    // Parsing accepts the file even though the last length is 0xFFFFFFFF.
    EXPECT_EQ(VxeParsen(b, in), 0);
    Kennlinie k;
    Felder felder;
    // A file that does not exist gives the open error.
    dlg.fileAnswers.push_back(pfad("fehlt.vxe"));
    EXPECT_EQ(KennlinieLaden(k, felder), kFehlerLadenOeffnen);
}

// In the question dialog, answer 1 is "Ja", 2 is "Nein" and 3 is "Abbrechen".
TEST_F(Dateien, UnsavedChangesQuestion) {
    Kennlinie k = beispiel();
    k.modified = true;
    Felder f;
    // "Abbrechen" stops loading before the file dialog.
    dlg.questionAnswers.push_back(3);
    EXPECT_EQ(KennlinieLaden(k, f), 0);
    EXPECT_EQ(dlg.count("file"), 0);
    // With no path, the question names the program; once a path is set, it names the file without
    // its directory.
    EXPECT_EQ(dlg.shown.back().text, "Möchten Sie die Änderungen in Kennlinienregler speichern?");
    // "Nein" goes on: "Neu" resets points, comment, fields and path, not the flag.
    dlg.questionAnswers.push_back(2);
    k.path = "/x/alt.vxe";
    ASSERT_EQ(KennlinieDateiNeu(k, f), 0);
    EXPECT_EQ(dlg.shown.back().text, "Möchten Sie die Änderungen in alt.vxe speichern?");
    EXPECT_EQ(k.points.size(), 1u);
    EXPECT_TRUE(k.comment.empty());
    EXPECT_TRUE(k.path.empty());
    EXPECT_TRUE(k.modified);
    EXPECT_EQ(f.ausgang2, 0.0);
    EXPECT_EQ(f.zeitkonstante, 0.0);
    // "Ja" saves; a failing save is shown and stops the caller.
    dlg.questionAnswers.push_back(1);
    dlg.fileAnswers.push_back(pfad("gibt/es/nicht.vxe"));
    // The target directory does not exist, so saving fails and its error dialog is shown.
    EXPECT_EQ(AbbruchWeilKennlinieNichtGespeichert(k, f), 1);
    EXPECT_EQ(dlg.titles().back(), "Fehler #308519");
}

TEST_F(Dateien, ExportText) {
    // New points are a single point at X 0 with Y 100 %.
    EXPECT_EQ(ExportText(NeuePunkte()), "# Kennlinie exportiert aus VRX2-Dadaduvad\n# Spalte 1 = X-Wert in Prozent\n"
                                        "# Spalte 2 = Y-Wert in Prozent\n\n0.00\t100.00\n\n");
    Kennlinie k = beispiel();
    dlg.fileAnswers.push_back(pfad("e.txt"));
    ASSERT_EQ(KennlinieExportieren(k), 0);
    const Bytes b = lesen(pfad("e.txt"));
    const std::string text(b.begin(), b.end());
    // Lengths 10 and 20 put X at codes 10 and 30, which are 0.24 and 0.73 % of 4095; Y codes 100,
    // 200 and 300 give 2.44, 4.88 and 7.33 %.
    EXPECT_EQ(text.substr(text.find("\n\n") + 2), "0.00\t2.44\n0.24\t4.88\n0.73\t7.33\n\n");
}

TEST_F(Dateien, ImportCases) {
    Punkte p;
    ImportFehler fehler;
    // Comment lines, empty lines and whitespace-only lines are skipped, and CR LF is accepted; X
    // 50 % gives a length of 2047 (2047.5 truncated), and the last point gets length 0.
    ASSERT_EQ(ImportParsen("# c\r\n\r\n   \t\r\n0\t0\r\n50\t100\r\n", p, fehler), 0);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].y, 0);
    EXPECT_EQ(p[0].length, 2047);
    EXPECT_EQ(p[1].y, 4095);
    EXPECT_EQ(p[1].length, 0);
    // Lengths are truncated one by one: 3 x 0.03 % each give 1 code.
    ASSERT_EQ(ImportParsen("0 0\n0.03 0\n0.06 0\n0.09 0\n", p, fehler), 0);
    // 0.03 % of 4095 is 1.23 codes, so each of the three steps adds 1.
    EXPECT_EQ(XWert(p, 3), 3);

    // Lines are cut after 95 characters; the file is read in pieces.
    const std::string lang = "0\t0" + std::string(300, ' ') + "x\r\n";
    // The rest of an overlong line is dropped without counting as a new line, as the "Zeile 4" in
    // the second case shows.
    const std::string langKommentar = "#" + std::string(300, '#') + "\n";

    // A null meldung leaves the message unchecked. In the spacing case, 0.01 % is 0.41 codes,
    // which truncates to a length of 0.
    struct Fall {
        std::string text;
        int code;
        const char *meldung;
    } faelle[] = {
        {lang + langKommentar + "50\t100\r\n", 0, nullptr},
        {langKommentar + lang + "50\t100\nx", kFehlerImportWerte, "Fehler in Zeile 4:\nFalsche oder zu wenig Werte."},
        {"0\t0\n5\n", kFehlerImportWerte, "Fehler in Zeile 2:\nFalsche oder zu wenig Werte."},
        {"abc\n", kFehlerImportWerte, "Fehler in Zeile 1:\nFalsche oder zu wenig Werte."},
        {"0\t100.5\n", kFehlerImportY, "Fehler in Zeile 1:\nY-Wert von 100.500 % ist nicht zulässig (erlaubt sind 0 bis 100 %)."},
        {"0\tnan\n", kFehlerImportY, nullptr},
        {"#\n-1\t5\n", kFehlerImportX, "Fehler in Zeile 2:\nX-Wert von -1.000 % ist nicht zulässig (erlaubt sind 0 bis 100 %)."},
        {"1\t5\n", kFehlerImportStart, "Fehler in Zeile 1:\nKurve muß bei X=0 beginnen."},
        {"0\t5\n10\t5\n10\t6\n", kFehlerImportFortlaufend, "Fehler in Zeile 3:\nX-Achse nicht fortlaufend."},
        {"0\t5\n0.01\t5\n", kFehlerImportAbstand,
         "Fehler in Zeile 2:\nX-Unterschied zwischen zwei Punkten muß größer Null sein."},
        {"# nur\n# Kommentar\n", kFehlerImportLeer, "Keine Kurvendaten gefunden."},
        {"", kFehlerImportLeer, "Keine Kurvendaten gefunden."},
    };
    for (const auto &f : faelle) {
        // The same from a string and from a file.
        schreiben(pfad("t.txt"), f.text);
        for (bool ausDatei : {false, true}) {
            // The target is pre-filled with one point, so a refusal can be seen to leave it
            // untouched.
            Punkte q{{1, 2, 0}};
            fehler = {};
            const int r = ausDatei ? ImportDateiLesen(pfad("t.txt"), q, fehler) : ImportParsen(f.text, q, fehler);
            EXPECT_EQ(r, f.code) << f.text << ausDatei;
            if (f.meldung) {
                EXPECT_EQ(fehler.meldung, f.meldung);
            }
            // Both successful texts start at X 0 and continue at 50 %, so the first length is
            // 2047.
            if (f.code == 0) {
                ASSERT_EQ(q.size(), 2u);
                EXPECT_EQ(q[0].length, 2047);
            } else {
                EXPECT_EQ(q.size(), 1u);
            }
        }
    }
}

// Importing replaces the points with an undo step, keeps the comment and marks the curve as
// modified.
TEST_F(Dateien, ImportReplacesThePointsWithAnUndoState) {
    Kennlinie k = beispiel();
    schreiben(pfad("i.txt"), "0\t0\n50\t100\n");
    dlg.fileAnswers.push_back(pfad("i.txt"));
    ASSERT_EQ(KennlinieImportieren(k), 0);
    EXPECT_EQ(k.points.size(), 2u);
    EXPECT_TRUE(k.modified);
    EXPECT_EQ(k.comment, "Heizung \xE4");
    // Undo brings back the three points of beispiel.
    Rueckgaengig(k);
    EXPECT_EQ(k.points.size(), 3u);

    schreiben(pfad("f.txt"), "# leer\n");
    dlg.fileAnswers.push_back(pfad("f.txt"));
    // An import without curve data shows "Importfehler" and leaves the points alone.
    EXPECT_EQ(KennlinieImportieren(k), kFehlerImportLeer);
    EXPECT_EQ(dlg.titles().back(), "Importfehler");
    EXPECT_EQ(k.points.size(), 3u);
}
