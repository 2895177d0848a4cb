// Generated curve sections: the digitising of signals, inserting them at the
// cursor within the box's memory, repeating and scaling the marked section.

#include "curves/kurven_signal.h"

#include "config/konfig.h"
#include "curves/kurven_edit.h"
#include "curves/kurven_image.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace curves {
void PrintTo(const Kurvenpunkt &p, std::ostream *os) {
    *os << "{" << p.y << ", " << p.laenge << ", " << int(p.zeitbasis) << "}";
}
} // namespace curves

namespace {

using namespace curves;

// What the box outputs for these points, unit by unit: each segment runs
// from its point to the next one, rounded to the nearest code; the last
// point's segment runs to `danach`.
std::vector<int> Abspielen(const Punkte &p, int danach) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double y0 = p[i].y, y1 = i + 1 < p.size() ? p[i + 1].y : danach;
        for (int k = 0; k < p[i].laenge; ++k)
            codes.push_back(static_cast<int>(std::floor(y0 + (y1 - y0) * k / p[i].laenge + 0.5)));
    }
    return codes;
}

int Bytes(const Kurvensatz &ks) {
    std::vector<std::uint8_t> bild;
    return KurvenBildBauen(ks, bild) ? static_cast<int>(bild.size()) : -1;
}

// Outputs 0..10 V on codes 0..4095 (the standard configuration).
class KurvenSignal : public ::testing::Test {
  protected:
    void SetUp() override { config::KonfigStandardwerteSetzen(gKonfig); }
    void Setze(Punkte p) { ks.kurve().punkte = std::move(p); }
    const Punkte &P() const { return ks.kurve().punkte; }
    void ErwarteAbgelehnt(const Punkte &vorher, const std::string &anfang) {
        ASSERT_FALSE(dlg.messageTexts().empty());
        EXPECT_EQ(dlg.shown.back().title, "Fehler");
        EXPECT_EQ(dlg.messageTexts().back().substr(0, anfang.size()), anfang) << dlg.messageTexts().back();
        EXPECT_EQ(P(), vorher);
        EXPECT_FALSE(RueckgaengigMoeglich(ks));
        dlg.shown.clear();
    }

    testsupport::ScriptedDialogs dlg;
    Kurvensatz ks;
};

TEST_F(KurvenSignal, SignalsAreDigitisedUnitForUnitAndPlayedBackExactly) {
    const struct Fall {
        Signal s;
        std::vector<std::pair<int, int>> codes; // unit of the period -> code
        int punkte;                             // points of the whole signal, -1: not fixed
    } faelle[] = {
        // 100 units of 10 ms: 2.5 V around 5 V.
        {{Signalform::Sinus, 1000, 1, 2.5, 5, 1}, {{0, 2048}, {25, 3071}, {50, 2048}, {75, 1024}}, -1},
        {{Signalform::Sinus, 1000, 1, -2.5, 5, 1}, {{25, 1024}, {75, 3071}}, -1},
        // Ten periods of 20 s units.
        {{Signalform::Sinus, 200000, 10, 5, 5, 3}, {{0, 2048}, {5, 4095}, {15, 0}}, -1},
        // Two periods of 40 units: peaks at 10 and 30.
        {{Signalform::Dreieck, 800, 2, 4, 5, 1}, {{0, 2048}, {10, 3686}, {20, 2048}, {30, 410}}, -1},
        // Full scale: high for the first half, low for the second.
        {{Signalform::Rechteck, 1000, 1, 5, 5, 1}, {{0, 4095}, {49, 4095}, {50, 0}, {99, 0}}, 4},
        {{Signalform::Rechteck, 40, 2, 5, 5, 1}, {{0, 4095}, {1, 0}}, 4},
        // 0..10 V over 4096 units is code u: one straight segment.
        {{Signalform::Rampe, 409600, 1, 5, 5, 2}, {{0, 0}, {1, 1}, {4095, 4095}}, 2},
        {{Signalform::Rampe, 20, 1, 5, 5, 1}, {{0, 0}, {1, 4095}}, 2},
        // Constant over 200 000 units: segments of at most 65535 units.
        {{Signalform::Sinus, 2000000, 1, 0, 2.5, 1}, {{0, 1024}, {123456, 1024}}, 5},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(SignalformName(f.s.form)) + " " + std::to_string(f.s.dauerMs) + " ms");
        ASSERT_EQ(SignalPruefen(f.s, 0), "");
        const std::vector<int> periode = SignalPeriode(f.s, 0);
        ASSERT_EQ(static_cast<double>(periode.size()) * f.s.perioden * ZeitbasisEinheit(f.s.zeitbasis), f.s.dauerMs);
        for (auto [u, code] : f.codes)
            EXPECT_EQ(periode[static_cast<std::size_t>(u)], code) << "unit " << u;

        Kurvensatz satz;
        satz.kurve().punkte = {{777, 1, 1}};
        EXPECT_EQ(SignalEinfuegen(satz, f.s), 0);
        Punkte block(satz.kurve().punkte.begin() + 1, satz.kurve().punkte.end());
        ASSERT_TRUE(PunkteGueltig(block));
        std::vector<int> soll;
        for (int i = 0; i < f.s.perioden; ++i)
            soll.insert(soll.end(), periode.begin(), periode.end());
        EXPECT_EQ(Abspielen(block, 777), soll);
        for (const Kurvenpunkt &p : block)
            EXPECT_EQ(p.zeitbasis, f.s.zeitbasis);
        EXPECT_EQ(block.back().laenge, 1) << "the new last point";
        if (f.punkte >= 0) {
            EXPECT_EQ(static_cast<int>(block.size()), f.punkte);
        }
        EXPECT_EQ(Kurvendauer(satz.kurve()), 10 + f.s.dauerMs);
    }
}

TEST_F(KurvenSignal, AnyCodeSequenceComesBackFromItsPoints) {
    std::mt19937 zufall(14);
    for (int runde = 0; runde < 50; ++runde) {
        std::vector<int> codes(1 + zufall() % 300);
        // Random walks of every steepness, with flat and straight stretches.
        int y = static_cast<int>(zufall() % 4096), schritt = 0;
        for (int &c : codes) {
            if (zufall() % 8 == 0)
                schritt = static_cast<int>(zufall() % 201) - 100;
            y = std::clamp(y + schritt + static_cast<int>(zufall() % 3) - 1, 0, 4095);
            c = y;
        }
        const Punkte p = CodesZuPunkten(codes, 2);
        EXPECT_EQ(Abspielen(p, 0), codes) << "round " << runde;
        EXPECT_EQ(p.back().laenge, 1);
    }
}

TEST_F(KurvenSignal, ARefusedSignalLeavesTheCurveAlone) {
    const Punkte vorher{{100, 5, 1}, {200, 1, 1}};
    Setze(vorher);
    const struct {
        Signal s;
        const char *text;
    } faelle[] = {
        {{Signalform::Sinus, 1005, 1, 1, 5, 2}, "Die Dauer des Signals muß ein Vielfaches der Zeitbasis (100ms) sein."},
        {{Signalform::Sinus, 1000, 3, 1, 5, 1}, "Die Dauer muß sich in 3 gleich lange Perioden"},
        {{Signalform::Rechteck, 50, 5, 1, 5, 1}, "Eine Periode muß mindestens zwei Zeiteinheiten lang sein."},
        {{Signalform::Sinus, 1000, 1, 5.01, 5, 1}, "Das Signal überschreitet den Bereich des Ausgangs\n(0.000 bis 10.000 V)."},
        {{Signalform::Rampe, 1000, 1, 1, -0.5, 1}, "Das Signal überschreitet den Bereich des Ausgangs"},
        // 2000 periods of a square wave of 100 units: four records of 5
        // bytes each, 40 kB.
        {{Signalform::Rechteck, 2000000, 2000, 5, 5, 1}, "Das Signal paßt nicht mehr in den Speicher der VRX-2"},
        // A million periods of two units: refused before they are made.
        {{Signalform::Rechteck, 20000000, 1000000, 1, 5, 1}, "Das Signal braucht 2000000 Punkte"},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(SignalEinfuegen(ks, f.s), 0);
        ErwarteAbgelehnt(vorher, f.text);
    }
}

// The curve with exactly `bytes` bytes in the memory image.
Punkte KurveMitBytes(int bytes) {
    Punkte p;
    if (bytes % 2 == 0) {
        p.push_back({0, 2, 1}); // one record of 5 bytes
        bytes -= 5;
    }
    p.push_back({0, 1, 1}); // a run: 5 bytes, then 2 for each further point
    for (bytes -= 5; bytes > 0; bytes -= 2)
        p.push_back({0, 1, 1});
    return p;
}

TEST_F(KurvenSignal, TheMemoryOfTheBoxIsTheLimit) {
    const Signal s{Signalform::Sinus, 2000, 4, 2, 5, 1};
    // What the signal costs behind a single point.
    Kurvensatz probe;
    ASSERT_EQ(SignalEinfuegen(probe, s), 0);
    const int kosten = Bytes(probe) - 52;
    ASSERT_GT(kosten, 100);

    // Curve 2 takes all but exactly that: accepted, the image is full.
    ks.kurven[1].punkte = KurveMitBytes(kBildMax - 52 + 5 - kosten);
    ASSERT_EQ(Bytes(ks), kBildMax - kosten);
    EXPECT_EQ(SignalEinfuegen(ks, s), 0);
    EXPECT_TRUE(dlg.messageTexts().empty());
    EXPECT_EQ(Bytes(ks), kBildMax);
    std::vector<std::uint8_t> bild;
    EXPECT_TRUE(KurvenBildBauen(ks, bild)) << "the box takes it";

    // One byte more on curve 2: refused, and the message says why.
    ASSERT_TRUE(Rueckgaengig(ks));
    ks.kurven[1].punkte = KurveMitBytes(kBildMax - 52 + 5 - kosten + 1);
    ks.kurve().undo = UndoRing{};
    const Punkte vorher = P();
    EXPECT_EQ(SignalEinfuegen(ks, s), 0);
    ErwarteAbgelehnt(vorher, "Das Signal paßt nicht mehr in den Speicher der VRX-2:\nDie Kurven bräuchten " +
                                 std::to_string(kBildMax + 1) + " Bytes, verfügbar sind 32767 Bytes.");
}

TEST_F(KurvenSignal, InsertedAtTheCursorSplittingTheSegmentThere) {
    // 0 V for 100 units of 10 ms, then a closing point.
    Setze({{0, 100, 1}, {2000, 1, 1}});
    const Signal rechteck{Signalform::Rechteck, 40, 1, 5, 5, 1}; // 4 units: 4095, 4095, 0, 0
    // A click in "Markieren" mode at 503 ms: the nearest unit is 50.
    MarkierenZiehen(ks, 503, true);
    MarkierenLoslassen(ks, 503);
    EXPECT_EQ(SignalEinfuegen(ks, rechteck), 0);
    // The segment is split at 500 ms; the signal goes there, the rest of the
    // segment follows it from the value it had reached.
    EXPECT_EQ(P(), (Punkte{{0, 50, 1}, {4095, 1, 1}, {4095, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1000, 50, 1}, {2000, 1, 1}}));
    EXPECT_TRUE(ks.geaendert);
    // The mark sits behind the signal: a second one follows it.
    EXPECT_EQ(ks.markierung.start, 540);
    EXPECT_EQ(ks.markierung.ende, 540);
    EXPECT_EQ(SignalEinfuegen(ks, rechteck), 0);
    EXPECT_EQ(P().size(), 11u);
    EXPECT_EQ(P()[5], (Kurvenpunkt{4095, 1, 1}));
    EXPECT_EQ(Kurvendauer(ks.kurve()), 1010 + 80);

    // Undo takes the signals away one after the other.
    ASSERT_TRUE(Rueckgaengig(ks));
    ASSERT_TRUE(Rueckgaengig(ks));
    EXPECT_EQ(P(), (Punkte{{0, 100, 1}, {2000, 1, 1}}));

    // A cursor on a point goes in front of it; without a mark the signal
    // goes behind the last point.
    MarkierenZiehen(ks, 1000, true);
    MarkierenLoslassen(ks, 1000);
    EXPECT_EQ(SignalEinfuegen(ks, rechteck), 0);
    EXPECT_EQ(P()[1], (Kurvenpunkt{4095, 1, 1})) << "the closing point follows the signal";
    ASSERT_TRUE(Rueckgaengig(ks));
    MarkierungAufheben(ks);
    EXPECT_EQ(SignalEinfuegen(ks, rechteck), 0);
    EXPECT_EQ(P().size(), 6u);
    EXPECT_EQ(P()[1], (Kurvenpunkt{2000, 1, 1}));
    EXPECT_EQ(P().back(), (Kurvenpunkt{0, 1, 1}));
}

TEST_F(KurvenSignal, TheMarkedSectionIsRepeated) {
    // Points at 0, 100 and 200 ms; the mark covers the first two segments.
    Setze({{0, 10, 1}, {4095, 10, 1}, {1000, 1, 1}});
    EXPECT_EQ(MarkierungWiederholen(ks, 2), 0);
    ErwarteAbgelehnt(P(), "Es ist kein Abschnitt markiert.");
    MarkierenZiehen(ks, 0, true);
    MarkierenLoslassen(ks, 200);
    EXPECT_EQ(MarkierungWiederholen(ks, 2), 0);
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {4095, 10, 1}, {0, 10, 1}, {4095, 10, 1}, {0, 10, 1}, {4095, 10, 1},
                           {1000, 1, 1}}));
    EXPECT_EQ(ks.markierung.start, 0);
    EXPECT_EQ(ks.markierung.ende, 600) << "the section and its copies";
    ASSERT_TRUE(Rueckgaengig(ks));
    EXPECT_EQ(P().size(), 3u);

    // Too many copies for the box.
    const Punkte vorher = P();
    ks.kurve().undo = UndoRing{};
    EXPECT_EQ(MarkierungWiederholen(ks, 5000), 0);
    ErwarteAbgelehnt(vorher, "Der wiederholte Abschnitt paßt nicht mehr in den Speicher der VRX-2");
}

TEST_F(KurvenSignal, TheMarkedValuesAreScaledAndShiftedInTheUnit) {
    // 2 V, 4 V and the closing point at 1 V; the mark covers the segments
    // of the first two.
    Setze({{819, 10, 1}, {1638, 10, 1}, {410, 1, 1}});
    MarkierenZiehen(ks, 0, true);
    MarkierenLoslassen(ks, 200);
    EXPECT_EQ(MarkierungSkalieren(ks, 1.5, 1.0), 0); // 2 V -> 4 V, 4 V -> 7 V
    EXPECT_EQ(P(), (Punkte{{1638, 10, 1}, {2867, 10, 1}, {410, 1, 1}}));
    EXPECT_TRUE(ks.markierung.aktiv);

    const Punkte vorher = P();
    ks.kurve().undo = UndoRing{};
    EXPECT_EQ(MarkierungSkalieren(ks, 2.0, 0.0), 0); // 7 V -> 14 V
    ErwarteAbgelehnt(vorher, "Die neuen Werte überschreiten den Bereich des Ausgangs\n(0.000 bis 10.000 V).");
    EXPECT_EQ(MarkierungSkalieren(ks, 1.0, -4.1), 0); // 4 V -> -0.1 V
    ErwarteAbgelehnt(vorher, "Die neuen Werte überschreiten den Bereich des Ausgangs");
}

TEST_F(KurvenSignal, TheSignalDialogOffersTheLastValues) {
    // The only test of this program that opens the dialog: the first one
    // offers a sine over the middle half of the output's range.
    Setze({{0, 1, 1}});
    dlg.fieldAnswers = {std::vector<double>{0.5, 2, 1.0, 3.0}, std::nullopt};
    EXPECT_EQ(SignalEinfuegenFragen(ks, Signalform::Dreieck, 1), 0);
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].kind, "fields");
    EXPECT_EQ(dlg.shown[0].title, "Dreieck einfügen - Zeitbasis 10ms");
    EXPECT_EQ(dlg.shown[0].text, "Dauer [s]=1.000000;Perioden=1.000000;Amplitude [V]=2.500000;Offset [V]=5.000000;");
    EXPECT_EQ(Kurvendauer(ks.kurve()), 10 + 500);
    EXPECT_EQ(P()[1].y, 1229) << "3 V";
    // Dismissed: nothing changes; it offered what was entered before.
    EXPECT_EQ(SignalEinfuegenFragen(ks, Signalform::Sinus, 2), 0);
    EXPECT_EQ(dlg.shown[1].title, "Sinus einfügen - Zeitbasis 100ms");
    EXPECT_EQ(dlg.shown[1].text, "Dauer [s]=0.500000;Perioden=2.000000;Amplitude [V]=1.000000;Offset [V]=3.000000;");
    EXPECT_EQ(Kurvendauer(ks.kurve()), 10 + 500);
}

} // namespace
