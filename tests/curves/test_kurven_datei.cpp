// Curve files: golden bytes, round trips, refusals, the configuration
// question and atomic saving.

#include "curves/kurven_datei.h"
#include "device/errors.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>

using namespace curves;

namespace {

// Whole file as bytes; a missing file gives an empty vector, so comparisons fail instead of
// throwing.
std::vector<std::uint8_t> DateiBytes(const std::string &pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces the file with exactly these bytes, used to plant damaged or truncated curve files.
void DateiSchreiben(const std::string &pfad, const std::vector<std::uint8_t> &bytes) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes v little-endian over the four bytes at offset at; the caller keeps at + 4 within the
// vector. Example: -5 becomes FB FF FF FF.
void PutI32(std::vector<std::uint8_t> &b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)));
    }
}

// Sample set that puts each field at an edge: y 4095, length 65535, time base 6, a Windows-1252
// comment, 0 and 70000 cycles, rest state 4095 and a 999-character comment. Curves 3 and 4 keep
// one default point each, which gives 3 + 2 + 1 + 1 points.
Kurvensatz Beispielsatz() {
    Kurvensatz ks;
    ks.kurven[0].punkte = {{0, 100, 1}, {4095, 65535, 6}, {17, 1, 3}};
    ks.kurven[0].kommentar = "Rampe f\xFCr Pumpe"; // Windows-1252 bytes, as stored
    ks.kurven[1].punkte = {{1, 2, 2}, {3, 4, 4}};
    ks.kurven[1].zyklen = 0;
    ks.kurven[2].ruhezustand = 4095;
    ks.kurven[3].zyklen = 70000;
    ks.kurven[3].kommentar = std::string(999, 'x');
    return ks;
}

// Compares only the four stored per-curve fields; dateipfad and geaendert are checked by the tests
// themselves.
void ErwarteGleich(const Kurvensatz &a, const Kurvensatz &b) {
    for (std::size_t i = 0; i < kAnzahlKurven; ++i) {
        EXPECT_EQ(a.kurven[i].punkte, b.kurven[i].punkte) << "Kurve " << i + 1;
        EXPECT_EQ(a.kurven[i].kommentar, b.kurven[i].kommentar) << "Kurve " << i + 1;
        EXPECT_EQ(a.kurven[i].zyklen, b.kurven[i].zyklen) << "Kurve " << i + 1;
        EXPECT_EQ(a.kurven[i].ruhezustand, b.kurven[i].ruhezustand) << "Kurve " << i + 1;
    }
}

// Loading can replace the global gKonfig, so SetUp resets it to defaults. The dialoge member
// supplies the scripted file and question answers and records every dialog shown.
class KurvenDatei : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        config::KonfigStandardwerteSetzen(gKonfig);
    }
    std::string pfad(const char *name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    testsupport::ScriptedDialogs dialoge;
};

} // namespace

// Layout pinned by these bytes: the signature at 0, version 2 at 32, cycles at 4036 with stride 4,
// the configuration at 4072, a point-count table at 4424 with stride 12, and points from 4472 at
// 12 bytes each (y, length at +4, time base at +8). Four default points end at 4472 + 4 × 12 =
// 4520.
TEST_F(KurvenDatei, VierNeueKurvenGoldeneBytes) {
    const Kurvensatz ks;
    const std::string p = pfad("neu.vxr");
    ASSERT_EQ(KurvenDateiSchreiben(p, ks, gKonfig), 0);
    const auto b = DateiBytes(p);
    ASSERT_EQ(b.size(), 4520u);
    std::vector<std::uint8_t> erwartet(4520, 0);
    std::memcpy(erwartet.data(), "vrx2 Kurvengenerator Datei", 26);
    erwartet[32] = 2;
    for (std::size_t i = 0; i < 4; ++i) {
        erwartet[4036 + 4 * i] = 1;      // cycles
        erwartet[4424 + 12 * i] = 1;     // point count
        erwartet[4472 + 12 * i + 4] = 1; // length
        erwartet[4472 + 12 * i + 8] = 1; // time base
    }
    // The configuration block is whatever KonfigSerialisieren produces, so this test leaves its
    // bytes to the configuration tests.
    const auto konfig = config::KonfigSerialisieren(gKonfig);
    std::copy(konfig.begin(), konfig.end(), erwartet.begin() + 4072);
    EXPECT_EQ(b, erwartet);
}

// Saving asks for a path through the file dialog, stores it and clears geaendert. Loading the file
// back with an unchanged configuration must not raise the configuration question.
TEST_F(KurvenDatei, SpeichernUndLadenRundreise) {
    Kurvensatz ks = Beispielsatz();
    ks.geaendert = true;
    dialoge.fileAnswers.push_back(pfad("a.vxr"));
    ASSERT_EQ(KurvenSpeichern(ks, false), 0);
    EXPECT_EQ(ks.dateipfad, pfad("a.vxr"));
    EXPECT_FALSE(ks.geaendert);
    EXPECT_EQ(dialoge.shown.at(0).title, "Kurve speichern");

    Kurvensatz gelesen;
    gelesen.geaendert = false;
    dialoge.fileAnswers.push_back(pfad("a.vxr"));
    ASSERT_EQ(KurvenLaden(gelesen), 0);
    ErwarteGleich(gelesen, ks);
    EXPECT_EQ(gelesen.dateipfad, pfad("a.vxr"));
    EXPECT_EQ(dialoge.count("question"), 0); // same configuration: no question
}

// For each damage the load must return its own error code, leave the curves as they were and still
// clear dateipfad.
TEST_F(KurvenDatei, DefekteDateienAendernNichts) {
    const auto gut = VxrBytes(Beispielsatz(), gKonfig);
    struct Fall {
        const char *name;
        std::function<void(std::vector<std::uint8_t> &)> aendern;
        int code;
    };
    // From here, +4 is the length, +8 the time base and +12 the next point. 4424 + 24 and 4424 +
    // 36 are the counts of curves 3 and 4, and the last 12 bytes are curve 4's only point. A size
    // of 4471 is one byte short of the header.
    const std::size_t punkt0 = 4472; // curve 1, point 0
    const std::vector<Fall> faelle = {
        {"Kopf zu kurz", [](auto &b) { b.resize(4471); }, kFehlerVxrKopfLesen},
        {"Kennung", [](auto &b) { b[0] = 'V'; }, kFehlerVxrKennung},
        {"Kennung ohne NUL", [](auto &b) { std::fill(b.begin(), b.begin() + 32, 'v'); }, kFehlerVxrKennung},
        {"Version 1", [](auto &b) { PutI32(b, 32, 1); }, kFehlerVxrVersion},
        {"Anzahl 0", [](auto &b) { PutI32(b, 4424 + 24, 0); }, kFehlerVxrAnzahl},
        {"Anzahl negativ", [](auto &b) { PutI32(b, 4424 + 36, -5); }, kFehlerVxrAnzahl},
        {"Anzahl unmöglich", [](auto &b) { PutI32(b, 4424, INT32_MAX); }, kFehlerVxrAnzahl},
        {"y 4096", [=](auto &b) { PutI32(b, punkt0, 4096); }, kFehlerVxrPunkt},
        {"y negativ", [=](auto &b) { PutI32(b, punkt0 + 12, -1); }, kFehlerVxrPunkt},
        {"Länge 0", [=](auto &b) { PutI32(b, punkt0 + 4, 0); }, kFehlerVxrPunkt},
        {"Länge 65536", [=](auto &b) { PutI32(b, punkt0 + 4, 65536); }, kFehlerVxrPunkt},
        {"Zeitbasis 7 in Kurve 4", [](auto &b) { b[b.size() - 12 + 8] = 7; }, kFehlerVxrPunkt},
    };
    for (const Fall &f : faelle) {
        auto b = gut;
        f.aendern(b);
        DateiSchreiben(pfad("kaputt.vxr"), b);
        Kurvensatz ks;
        ks.kurven[2].punkte = {{5, 5, 5}};
        ks.dateipfad = "alt.vxr";
        const Kurvensatz vorher = ks;
        EXPECT_EQ(KurvenDateiLaden(ks, pfad("kaputt.vxr"), false), f.code) << f.name;
        ErwarteGleich(ks, vorher);
        EXPECT_TRUE(ks.dateipfad.empty()) << f.name;
    }
    Kurvensatz ks;
    EXPECT_EQ(KurvenDateiLaden(ks, pfad("gibt-es-nicht.vxr"), false), kFehlerVxrLadenOeffnen);
}

TEST_F(KurvenDatei, FehlendePunkteWerdenAbgelehnt) {
    // A file that ends before the points its table counts once loaded as
    // success with made-up default points, which a send then wrote into the
    // box. Now it is refused like any other damage, for loading and appending.
    const auto gut = VxrBytes(Beispielsatz(), gKonfig); // 3 + 2 + 1 + 1 points
    struct Fall {
        const char *name;
        std::function<void(std::vector<std::uint8_t> &)> aendern;
    };
    // 4472 + 5 × 12 skips curve 1's three and curve 2's two points, so the cut lands 6 bytes into
    // curve 3's point. The count changes claim more points than the file holds.
    const std::vector<Fall> faelle = {
        {"mitten in einem Punkt von Kurve 3", [](auto &b) { b.resize(4472 + 5 * 12 + 6); }},
        {"letzter Punkt halb", [](auto &b) { b.resize(b.size() - 6); }},
        {"nur der Kopf", [](auto &b) { b.resize(4472); }},
        {"Anzahl von Kurve 2 zu groß", [](auto &b) { PutI32(b, 4424 + 12, 3); }},
        {"Anzahl von Kurve 4 zu groß", [](auto &b) { PutI32(b, 4424 + 36, 1000); }},
    };
    for (const Fall &f : faelle) {
        // Loading and appending must both refuse, keeping the curves, geaendert and the file's
        // bytes untouched.
        for (bool anhaengen : {false, true}) {
            auto b = gut;
            f.aendern(b);
            DateiSchreiben(pfad("kurz.vxr"), b);
            Kurvensatz ks;
            ks.kurven[0].punkte = {{9, 9, 1}};
            ks.kurven[3].kommentar = "bleibt";
            ks.geaendert = true;
            const Kurvensatz vorher = ks;
            EXPECT_EQ(KurvenDateiLaden(ks, pfad("kurz.vxr"), anhaengen), kFehlerVxrPunkteFehlen)
                << f.name << " anhaengen=" << anhaengen;
            ErwarteGleich(ks, vorher);
            EXPECT_TRUE(ks.geaendert);
            EXPECT_EQ(DateiBytes(pfad("kurz.vxr")), b) << f.name;
        }
    }
    // This code shares the generic "unexpected format" message text.
    EXPECT_STREQ(QEL_Fehlermeldung(kFehlerVxrPunkteFehlen), "Aus Datei gelesene Daten haben nicht das erwartete Format");
}

TEST_F(KurvenDatei, FuellbytesDerPunkteZaehlenNicht) {
    // Only the first byte after the length is the time base; the three
    // padding bytes may hold anything.
    const Kurvensatz quelle = Beispielsatz();
    auto b = VxrBytes(quelle, gKonfig);
    // Offset +9 is the first of the three padding bytes of each of curve 1's three points.
    for (std::size_t punkt = 0; punkt < 3; ++punkt) {
        std::fill_n(b.begin() + static_cast<long>(4472 + 12 * punkt + 9), 3, std::uint8_t{0xA5});
    }
    DateiSchreiben(pfad("fuell.vxr"), b);
    Kurvensatz ks;
    ASSERT_EQ(KurvenDateiLaden(ks, pfad("fuell.vxr"), false), 0);
    EXPECT_EQ(ks.kurven[0].punkte, quelle.kurven[0].punkte);
}

// The file's points are appended after the existing points of each curve. Comments and cycles stay
// as they were (curve 2 keeps 1 although the file holds 0), and the set then takes the file's path
// and counts as saved.
TEST_F(KurvenDatei, Anhaengen) {
    const Kurvensatz datei = Beispielsatz();
    DateiSchreiben(pfad("anh.vxr"), VxrBytes(datei, gKonfig));

    Kurvensatz ks;
    ks.kurven[0].punkte = {{9, 9, 1}};
    ks.kurven[0].kommentar = "bleibt";
    ks.kurven[3].punkte = {{8, 8, 1}, {7, 7, 1}};
    ks.geaendert = true;
    dialoge.fileAnswers.push_back(pfad("anh.vxr"));
    ASSERT_EQ(KurvenAnhaengen(ks), 0);
    EXPECT_EQ(dialoge.shown.at(0).title, "Kurven anhängen");
    Punkte erwartet = {{9, 9, 1}};
    erwartet.insert(erwartet.end(), datei.kurven[0].punkte.begin(), datei.kurven[0].punkte.end());
    EXPECT_EQ(ks.kurven[0].punkte, erwartet);
    EXPECT_EQ(ks.kurven[0].kommentar, "bleibt");
    EXPECT_EQ(ks.kurven[1].zyklen, 1);
    erwartet = {{8, 8, 1}, {7, 7, 1}};
    erwartet.insert(erwartet.end(), datei.kurven[3].punkte.begin(), datei.kurven[3].punkte.end());
    EXPECT_EQ(ks.kurven[3].punkte, erwartet);
    EXPECT_EQ(ks.dateipfad, pfad("anh.vxr"));
    EXPECT_FALSE(ks.geaendert);
}

// Answer 2 keeps the current configuration and answer 1 adopts the file's. In this order the
// second load still meets a differing configuration and asks again; after a 1 first there would be
// nothing to ask.
TEST_F(KurvenDatei, KonfigurationsFrage) {
    config::Konfig anders;
    config::KonfigStandardwerteSetzen(anders);
    anders.outskalamax[2] = 60.0;
    ASSERT_EQ(KurvenDateiSchreiben(pfad("k.vxr"), Kurvensatz{}, anders), 0);

    for (int antwort : {2, 1}) {
        dialoge.questionAnswers.push_back(antwort);
        Kurvensatz ks;
        ASSERT_EQ(KurvenDateiLaden(ks, pfad("k.vxr"), false), 0);
        ASSERT_FALSE(dialoge.shown.empty());
        EXPECT_EQ(dialoge.shown.back().title, "Konfiguration laden?");
        EXPECT_EQ(dialoge.shown.back().text, kTextKonfigurationKurven);
        EXPECT_EQ(config::KonfigurationenVergleichen(gKonfig, anders), antwort == 1 ? 1 : 0) << antwort;
    }
}

// 2000 points of 12 bytes exceed the 8000-byte limit, so the write fails part-way. SIGXFSZ is
// ignored so that the process gets a write error instead of being killed, and both settings are
// restored right after the call.
TEST_F(KurvenDatei, FehlgeschlagenesSpeichernBehaeltAlteDatei) {
    const std::string p = pfad("alt.vxr");
    ASSERT_EQ(KurvenDateiSchreiben(p, Kurvensatz{}, gKonfig), 0);
    const auto alt = DateiBytes(p);

    // A file size limit makes the write fail part-way, like a full disk.
    Kurvensatz gross;
    gross.kurven[0].punkte.assign(2000, Kurvenpunkt{1, 2, 1});
    rlimit vorher{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    auto *alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = vorher;
    grenze.rlim_cur = 8000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    const int r = KurvenDateiSchreiben(p, gross, gKonfig);
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, alterHandler);

    EXPECT_EQ(r, kFehlerVxrPunkteSchreiben);
    // The earlier file's bytes must still be intact after the failed save.
    EXPECT_EQ(DateiBytes(p), alt);
    // A path inside a directory that does not exist fails when opening, before anything is
    // written.
    EXPECT_EQ(KurvenDateiSchreiben(pfad("kein/verzeichnis.vxr"), gross, gKonfig), kFehlerVxrSpeichernOeffnen);
}

// Question answers are 1 "Ja", 2 "Nein" and 3 "Abbrechen". AbbruchWeilKurvenNichtGespeichert
// returns 1 when the caller has to abort.
TEST_F(KurvenDatei, UngespeicherteAenderungen) {
    Kurvensatz ks;
    ks.geaendert = true;
    ks.dateipfad = pfad("meine.vxr");
    // "Abbrechen" ends the load before the file dialog.
    dialoge.questionAnswers.push_back(3);
    EXPECT_EQ(KurvenLaden(ks), 0);
    ASSERT_EQ(dialoge.shown.size(), 1u);
    EXPECT_EQ(dialoge.shown[0].title, "Warnung");
    EXPECT_EQ(dialoge.shown[0].text, "Möchten Sie die Änderungen in meine.vxr speichern?");
    EXPECT_EQ(ks.dateipfad, pfad("meine.vxr"));

    // "Ja" without a path asks for one; cancelling it keeps the changes and aborts.
    ks.dateipfad.clear();
    dialoge.questionAnswers.push_back(1);
    // No file answer is queued, so the file dialog counts as cancelled and the caller must abort.
    EXPECT_EQ(AbbruchWeilKurvenNichtGespeichert(ks), 1);
    EXPECT_EQ(dialoge.shown.back().kind, "file");
    // Without a path the question names the set "Kurvengenerator".
    EXPECT_EQ(dialoge.shown[1].text, "Möchten Sie die Änderungen in Kurvengenerator speichern?");

    dialoge.questionAnswers.push_back(1);
    dialoge.fileAnswers.push_back(pfad("gesichert.vxr"));
    EXPECT_EQ(AbbruchWeilKurvenNichtGespeichert(ks), 0);
    // 4520 bytes is the size of an empty four-curve file, so the save did happen.
    EXPECT_EQ(DateiBytes(pfad("gesichert.vxr")).size(), 4520u);

    ks.geaendert = true;
    dialoge.questionAnswers.push_back(2); // "Nein"
    EXPECT_EQ(AbbruchWeilKurvenNichtGespeichert(ks), 0);
    EXPECT_TRUE(ks.geaendert);
}
