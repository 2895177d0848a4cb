/*
 * Tests the curve model: the time-base table, curve durations and segment lookup, the memory cost
 * of the run encoding, a per-curve undo/redo ring of ten states, resetting a set with Neu, and
 * point validation. A Kurvensatz holds four curves, and kurve() returns the one selected by
 * aktuell. The undo tests follow the required order of ZustandSichern before each edit, and they
 * watch the undoStatusGeaendert callback and the geaendert flag.
 */
#include "curves/kurven_model.h"

#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using curves::Kurve;
using curves::Kurvenpunkt;
using curves::Kurvensatz;
using curves::Punkte;

Kurve KurveAus(Punkte p) {
    Kurve k;
    k.punkte = std::move(p);
    return k;
}

// Codes 1..6 map one-to-one onto names and millisecond units.
TEST(Zeitbasis, TableAndUnknownCodesAndNames) {
    const struct {
        int code;
        const char *name;
        double ms;
    } faelle[] = {{1, "10ms", 10}, {2, "100ms", 100}, {3, "1sek", 1000},
                  {4, "10sek", 10000}, {5, "1min", 60000}, {6, "1std", 3600000}};
    for (const auto &f : faelle) {
        EXPECT_EQ(curves::ZeitbasisName(f.code), f.name);
        EXPECT_EQ(curves::ZeitbasisCode(f.name), f.code);
        EXPECT_EQ(curves::ZeitbasisEinheit(f.code), f.ms);
    }
    // Codes outside 1..6 yield unit 0 and an empty name, rather than an error.
    for (int code : {0, 7, -1, 255}) {
        EXPECT_EQ(curves::ZeitbasisEinheit(code), 0.0) << code;
        EXPECT_EQ(curves::ZeitbasisName(code), "") << code;
    }
    // Names compare exactly.
    EXPECT_EQ(curves::ZeitbasisCode("1Sek"), 0);
    // Name lookup is case- and whitespace-sensitive, and an unknown or empty name maps to code 0.
    EXPECT_EQ(curves::ZeitbasisCode("10ms "), 0);
    EXPECT_EQ(curves::ZeitbasisCode(""), 0);
}

TEST(Kurvensatz, NewSetDurationCostAndUse) {
    Kurvensatz ks;
    ASSERT_EQ(curves::KurvensatzInit(ks), 0);
    EXPECT_EQ(curves::Kurvendauer(ks.kurve()), 10.0);
    EXPECT_EQ(curves::Speicherbedarf(ks.kurve()), 5);
    // Usage is the 52-byte image of four one-point curves as a percentage of 32 768 bytes, plus
    // 0.05.
    EXPECT_NEAR(curves::Speicherbelegung(ks), 100.0 * 52 / 32768 + 0.05, 1e-12);
    EXPECT_EQ(ks.sichtStart, 0.0);
    EXPECT_EQ(ks.sichtEnde, 200.0);
    EXPECT_FALSE(ks.markierung.aktiv);
    EXPECT_EQ(ks.markierung.ende, -1.0);
    EXPECT_TRUE(ks.zwischenspeicher.empty());
}

// Cases: a run of three costs 5 + 2 + 2. A changed time base forces three separate 5-byte records.
// A length-5 point takes its own 5-byte record, and the last two points start a new run (5 + 2).
TEST(Kurve, MemoryCostFollowsRunEncoding) {
    const struct {
        const char *fall;
        Punkte punkte;
        int bytes;
    } faelle[] = {
        {"run of three", {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}}, 9},
        {"middle time base differs", {{0, 1, 1}, {0, 1, 2}, {0, 1, 1}}, 15},
        {"long segment ends the run", {{0, 1, 1}, {0, 5, 1}, {0, 1, 1}, {0, 1, 1}}, 5 + 5 + 5 + 2},
        {"point records only", {{0, 2, 1}, {0, 3, 4}}, 10},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(curves::Speicherbedarf(KurveAus(f.punkte)), f.bytes) << f.fall;
    }
}

TEST(Kurve, MemoryCostSplitsRunsAt65536Points) {
    // 65536 points fit one run (start + 65535 continuations); the next opens a new run.
    Kurve k = KurveAus(Punkte(65536, Kurvenpunkt{7, 1, 3}));
    EXPECT_EQ(curves::Speicherbedarf(k), 5 + 65535 * 2);
    k.punkte.push_back({7, 1, 3});
    EXPECT_EQ(curves::Speicherbedarf(k), 5 + 65535 * 2 + 5);
    k.punkte.push_back({7, 1, 3});
    EXPECT_EQ(curves::Speicherbedarf(k), 5 + 65535 * 2 + 5 + 2);
}

TEST(Kurve, StartTimesAndSegmentIndex) {
    // 0 ms: 3 x 10 ms; 30 ms: 2 x 100 ms; 230 ms: last point 1 x 1 s -> duration 1230 ms.
    const Kurve k = KurveAus({{0, 3, 1}, {100, 2, 2}, {200, 1, 3}});
    EXPECT_EQ(curves::Startzeit(k, 0), 0.0);
    EXPECT_EQ(curves::Startzeit(k, 1), 30.0);
    EXPECT_EQ(curves::Startzeit(k, 2), 230.0);
    EXPECT_EQ(curves::Kurvendauer(k), 1230.0);
    // A segment owns its start time, so x = 30 belongs to segment 1. Times below 0 clamp to the
    // first segment, and times at or past the duration clamp to the last.
    const struct {
        double x;
        int index;
    } faelle[] = {{0, 0}, {29.9, 0}, {30, 1}, {229.5, 1}, {230, 2}, {1229, 2},
                  {1230, 2}, {99999, 2}, {-5, 0}};
    for (const auto &f : faelle) {
        EXPECT_EQ(curves::SegmentIndex(k, f.x), f.index) << f.x;
    }
}

TEST(Kurvensatz, LongestDurationOverFourCurves) {
    Kurvensatz ks;
    ks.kurven[2].punkte = {{0, 7, 3}};
    // The other curves keep their default single point, so curve 3's 7 × 1000 ms is the longest.
    EXPECT_EQ(curves::LaengsteKurvendauer(ks), 7000.0);
}

// Ten edits, each appending one point: state s has s + 1 points.
void ZehnEdits(Kurvensatz &ks) {
    // A default curve has one point, so after edit s the curve holds s + 1 points.
    for (int s = 1; s <= 10; ++s) {
        ASSERT_TRUE(curves::ZustandSichern(ks));
        ks.kurve().punkte.push_back({s, 1, 1});
    }
}

TEST(UndoRing, TenUndosWalkBackAndEleventhDoesNothing) {
    Kurvensatz ks;
    ZehnEdits(ks);
    for (int vorher = 10; vorher >= 1; --vorher) {
        ASSERT_TRUE(curves::Rueckgaengig(ks));
        EXPECT_EQ(ks.kurve().punkte.size(), static_cast<size_t>(vorher)) << vorher;
    }
    // After ten undos the ring is exhausted, and a further undo must fail without touching the
    // curve.
    const Punkte anfang = ks.kurve().punkte;
    EXPECT_FALSE(curves::Rueckgaengig(ks));
    EXPECT_EQ(ks.kurve().punkte, anfang);
    // All ten redos bring back the last state.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(curves::Wiederherstellen(ks));
    }
    EXPECT_FALSE(curves::Wiederherstellen(ks));
    EXPECT_EQ(ks.kurve().punkte.size(), 11u);
    EXPECT_EQ(ks.kurve().punkte.back().y, 10);
}

TEST(UndoRing, TwelveEditsKeepOnlyTheLastTen) {
    Kurvensatz ks;
    ZehnEdits(ks);
    for (int s = 11; s <= 12; ++s) {
        curves::ZustandSichern(ks);
        ks.kurve().punkte.push_back({s, 1, 1});
    }
    int undos = 0;
    while (curves::Rueckgaengig(ks)) {
        ++undos;
    }
    EXPECT_EQ(undos, 10);
    // The ring holds ten states, so the states saved before edits 1 and 2 are dropped. The oldest
    // one left is the 3-point state saved before edit 3.
    EXPECT_EQ(ks.kurve().punkte.size(), 3u); // the state before the third edit
}

TEST(UndoRing, RedoRestoresExactStateAndNewEditClearsRedo) {
    Kurvensatz ks;
    bool undoAn = false, redoAn = false;
    // The callback receives (undo possible, redo possible) whenever either of them changes.
    ks.undoStatusGeaendert = [&](bool u, bool r) { undoAn = u; redoAn = r; };
    ZehnEdits(ks);
    EXPECT_TRUE(undoAn);
    EXPECT_FALSE(redoAn);
    const Punkte nachEdits = ks.kurve().punkte;
    // Undo and redo change the curve against a saved file: modified again.
    ks.geaendert = false;
    curves::Rueckgaengig(ks);
    EXPECT_TRUE(redoAn);
    EXPECT_TRUE(ks.geaendert);
    ks.geaendert = false;
    ASSERT_TRUE(curves::Wiederherstellen(ks));
    EXPECT_EQ(ks.kurve().punkte, nachEdits);
    EXPECT_FALSE(redoAn);
    EXPECT_TRUE(ks.geaendert);

    curves::Rueckgaengig(ks);
    curves::Rueckgaengig(ks);
    // Saving a new state after undoing discards the redo states.
    curves::ZustandSichern(ks);
    EXPECT_FALSE(curves::WiederherstellenMoeglich(ks));
    EXPECT_FALSE(curves::Wiederherstellen(ks));
    EXPECT_FALSE(redoAn);
}

TEST(UndoRing, EachCurveHasItsOwnRing) {
    Kurvensatz ks;
    curves::ZustandSichern(ks);
    ks.kurve().punkte.push_back({1, 1, 1});
    // Switching to curve 2 shows an empty ring, even though curve 1 has one state saved.
    ks.aktuell = 1;
    EXPECT_FALSE(curves::Rueckgaengig(ks));
    ks.aktuell = 0;
    EXPECT_TRUE(curves::Rueckgaengig(ks));
    EXPECT_EQ(ks.kurve().punkte.size(), 1u);
}

TEST(UndoRing, SaveStateSetsModified) {
    Kurvensatz ks;
    EXPECT_FALSE(ks.geaendert);
    curves::ZustandSichern(ks);
    EXPECT_TRUE(ks.geaendert);
}

TEST(Kurvensatz, NeuResetsCurvesButKeepsUndoViewAndClipboard) {
    Kurvensatz ks;
    Kurve &k = ks.kurven[3];
    ks.aktuell = 3;
    curves::ZustandSichern(ks);
    k.punkte = {{5, 4, 2}, {6, 1, 2}};
    k.kommentar = "Rampe";
    k.zyklen = 0;
    k.ruhezustand = 2000;
    k.yAnsichtMin = 100;
    ks.zwischenspeicher = {{1, 1, 1}};
    ks.dateipfad = "/tmp/a.vxr";

    // Neu resets content and file path, but it keeps view limits, the clipboard and the undo ring.
    // The reference k still reaches curve 4 afterwards.
    curves::Neu(ks);
    EXPECT_EQ(k.punkte, curves::EinzelPunkt());
    EXPECT_EQ(k.kommentar, "");
    EXPECT_EQ(k.zyklen, 1);
    EXPECT_EQ(k.ruhezustand, 0);
    EXPECT_EQ(ks.dateipfad, "");
    EXPECT_EQ(k.yAnsichtMin, 100);
    EXPECT_EQ(ks.zwischenspeicher.size(), 1u);
    // The state saved before the edit is still there to undo.
    EXPECT_TRUE(curves::Rueckgaengig(ks));
}

// Valid ranges: y 0..4095, length 1..65535, time base 1..6.
TEST(Punkte, InvariantCheck) {
    const struct {
        Kurvenpunkt p;
        bool gut;
    } faelle[] = {{{0, 1, 1}, true},      {{4095, 65535, 6}, true}, {{-1, 1, 1}, false},
                  {{4096, 1, 1}, false},  {{0, 0, 1}, false},       {{0, 65536, 1}, false},
                  {{0, 1, 0}, false},     {{0, 1, 7}, false}};
    for (const auto &f : faelle) {
        EXPECT_EQ(curves::PunkteGueltig({f.p}), f.gut) << f.p.y << " " << f.p.laenge << " " << int(f.p.zeitbasis);
    }
    // An empty point list counts as invalid.
    EXPECT_FALSE(curves::PunkteGueltig({}));
}

} // namespace
