/*
 * Tests the curve editing operations on the current curve of a Kurvensatz. Each test puts points
 * in place with Setze, calls one edit function with a click time in milliseconds, a value in
 * output codes and, where needed, the plot size, and then checks the points, the dialogs recorded
 * by ScriptedDialogs, whether undo is possible and the geaendert flag. A point is {y code, length
 * in units of its time base, time base}. A point's time is the sum of the lengths before it, and
 * the last point's length forms a closing segment. The time bases 1 to 6 are 10ms, 100ms, 1sek,
 * 10sek, 1min and 1std. A refusal shows one "Fehler" message and leaves the points, undo and
 * geaendert as they were.
 */
#include "curves/kurven_edit.h"

#include "config/konfig.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace curves {
// Readable failures: "{y, length, time base}".
void PrintTo(const Kurvenpunkt &p, std::ostream *os) {
    *os << "{" << p.y << ", " << p.laenge << ", " << int(p.zeitbasis) << "}";
}
} // namespace curves

namespace {

using curves::Kurvenpunkt;
using curves::Kurvensatz;
using curves::Punkte;

// Default configuration: output codes 0..4095 are 0..10 V and the unit is V,
// so one volt of raster is 409.5 codes.
class KurvenEdit : public ::testing::Test {
protected:
    // The visible span is 0 to 399 ms; with the 400-pixel plot that is one pixel per millisecond.
    void SetUp() override {
        config::KonfigStandardwerteSetzen(gKonfig);
        ks.sichtStart = 0;
        ks.sichtEnde = 399;
    }
    // Highlight callbacks capture test-local vectors by reference. Resetting the global keeps
    // later tests from calling into objects that no longer exist.
    void TearDown() override { curves::hervorhebung() = {}; }

    // Setze and P act on ks.kurve(), whichever curve is currently selected.
    void Setze(Punkte p) { ks.kurve().punkte = std::move(p); }
    const Punkte &P() const { return ks.kurve().punkte; }
    // The message texts shown so far, and whether the curve stayed put.
    std::vector<std::string> Meldungen() const { return dlg.messageTexts(); }
    // A refusal shows exactly one message and leaves the points, undo history and geaendert as
    // they were.
    void ErwarteAbgelehnt(const Punkte &vorher, const std::string &text) {
        ASSERT_EQ(Meldungen().size(), 1u);
        EXPECT_EQ(dlg.shown.back().title, "Fehler");
        EXPECT_EQ(Meldungen().back(), text);
        EXPECT_EQ(P(), vorher);
        EXPECT_FALSE(curves::RueckgaengigMoeglich(ks));
        EXPECT_FALSE(ks.geaendert);
    }

    testsupport::ScriptedDialogs dlg;
    Kurvensatz ks;
    // 400 × 400 pixels; NaechsterPunkt and friends convert clicks to pixel distances with it.
    const curves::Plotflaeche plot{400, 400};
};

// Three segments of 10 x 10 ms and a closing one: points at 0, 100, 200 ms.
const Punkte kDrei{{0, 10, 1}, {1000, 10, 1}, {2000, 1, 1}};

// ---- 1. Punkt zeichnen ---------------------------------------------------

TEST_F(KurvenEdit, DrawLengthIsNearestUnitsAtLeastOne) {
    // x is the click time in ms and zeitbasis the unit: {400, 3} is 0.4 s, which rounds to 0 and
    // is raised to 1. 65535 units is the longest length that is accepted.
    const struct {
        double x;
        int zeitbasis;
        int laenge; // 0: refused
    } faelle[] = {
        {400, 3, 1},          // 0.4 s with "1sek": nearest 0, at least 1
        {-100, 3, 1},         // left of the last point
        {1500, 3, 2},         // 1.5 units rounds up
        {65535000, 3, 65535}, // exactly the longest segment
        {65535400, 3, 0},     // 65535.4 units: too long
        {250, 2, 3},          // 2.5 units of "100ms"
    };
    for (const auto &f : faelle) {
        // Each case starts from a fresh set holding just one point, so drawing always extends from
        // time 0.
        Kurvensatz frisch;
        ks = std::move(frisch);
        dlg.shown.clear();
        curves::PunktZeichnen(ks, f.x, 1234, f.zeitbasis, 0);
        if (f.laenge == 0) {
            ErwarteAbgelehnt(curves::EinzelPunkt(), "Gerade zu lang!\nWählen Sie eine größere Zeiteinheit.");
            continue;
        }
        // The old last point gets the length and a new point follows with length 1 and the same
        // time base.
        ASSERT_EQ(P().size(), 2u) << f.x;
        EXPECT_EQ(P()[0], (Kurvenpunkt{0, f.laenge, static_cast<uint8_t>(f.zeitbasis)})) << f.x;
        EXPECT_EQ(P()[1], (Kurvenpunkt{1234, 1, static_cast<uint8_t>(f.zeitbasis)})) << f.x;
        EXPECT_TRUE(ks.geaendert);
        EXPECT_TRUE(curves::RueckgaengigMoeglich(ks));
    }
}

// 260.4 − 200 = 60.4 ms gives 6 units of 10 ms.
TEST_F(KurvenEdit, DrawAppendsAfterLastPointAndSnapsY) {
    Setze(kDrei);
    // Last point starts at 200 ms; a click at 260 ms with "10ms" gives 6 units.
    curves::PunktZeichnen(ks, 260.4, 1000, 1, 1.0); // raster 1 V: 1000 -> 2 x 409.5 = 819
    ASSERT_EQ(P().size(), 4u);
    EXPECT_EQ(P()[2], (Kurvenpunkt{2000, 6, 1}));
    EXPECT_EQ(P()[3], (Kurvenpunkt{819, 1, 1}));
    // The preview starts at the new last point (260 ms, 819). With "100ms", 40 ms rounds to 0 and
    // is raised to one unit, which gives 360; a y of 5000 clamps to 4095.
    const curves::Linie l = curves::PunktZeichnenVorschau(ks, 300, 5000, 2, 0);
    EXPECT_EQ(l.x0, 260);
    EXPECT_EQ(l.y0, 819);
    EXPECT_EQ(l.x1, 360); // at least one unit of 100 ms
    EXPECT_EQ(l.y1, 4095); // clamped
}

// A raster of 0 rounds to the nearest code, clamped to 0..4095. With a 1 V raster, 1100 codes are
// 2.686 V, which snaps to 3 V, that is 1228.5 and then 1229; with 2.5 V, 100 codes (0.244 V) snap
// to 0.
TEST_F(KurvenEdit, YRasterSnapsToGridAnchoredAtZeroUnits) {
    const struct {
        double y, raster;
        int code;
    } faelle[] = {{1000, 0, 1000}, {1000.5, 0, 1001}, {1000, 1, 819}, {1100, 1, 1229},
                  {-20, 0, 0},     {5000, 0, 4095},   {4000, 1, 4095}, {100, 2.5, 0}};
    for (const auto &f : faelle) {
        EXPECT_EQ(curves::YRasterFangen(f.y, f.raster, 0), f.code) << f.y << " " << f.raster;
    }
}

// ---- nearest point ---------------------------------------------------------

TEST_F(KurvenEdit, NearestPointWeighsTimeAgainstValueAndPrefersEarlier) {
    // At 150 ms both neighbours are 50 px away in time. 500 codes is about 48.8 px either way, so
    // they tie and index 1 wins; with y 1600 point 2 is nearer in value.
    Setze(kDrei);
    // Visible span 400 ms over 400 px: one pixel per ms; 4095 codes over 400 px.
    EXPECT_EQ(curves::NaechsterPunkt(ks, 40, 0, plot), 0);
    EXPECT_EQ(curves::NaechsterPunkt(ks, 60, 1000, plot), 1);
    EXPECT_EQ(curves::NaechsterPunkt(ks, 150, 1500, plot), 1); // tie: the earlier one
    EXPECT_EQ(curves::NaechsterPunkt(ks, 150, 1600, plot), 2);
}

// ---- 2. Punkt auflösen -----------------------------------------------------

TEST_F(KurvenEdit, DeleteRefusals) {
    // Case 3: x = 650000 ms is point 1 (65000 × 10 ms), and 65000 + 536 = 65536 is one unit over
    // the limit.
    const char *zeitbasen = "Punkt kann nicht gelöscht werden, da die beiden angrenzenden \nGeraden unterschiedliche "
                            "Zeitbasen haben. \nWandeln Sie die Zeitbasis von einer der Geraden in die der anderen um.";
    const char *zuLang = "Punkt kann nicht gelöscht werden, da die resultierende \nGerade zu lang wäre. \nWandeln Sie "
                         "die Geraden in eine größere Zeitbasis um.";
    const struct {
        Punkte punkte;
        double x, y;
        const char *text;
    } faelle[] = {
        {curves::EinzelPunkt(), 0, 0, "Letzter Punkt kann nicht gelöscht werden"},
        {{{0, 10, 1}, {1000, 1, 2}, {0, 1, 2}}, 100, 1000, zeitbasen},
        {{{0, 65000, 1}, {1000, 536, 1}, {0, 1, 1}}, 650000, 1000, zuLang},
    };
    for (const auto &f : faelle) {
        ks = Kurvensatz{};
        ks.sichtEnde = 399;
        dlg.shown.clear();
        Setze(f.punkte);
        curves::PunktAufloesen(ks, f.x, f.y, plot);
        ErwarteAbgelehnt(f.punkte, f.text);
    }
}

// Removing a middle point adds its length to the one before. Removing the last point makes the
// previous point last with length 1, and removing the first point lets the next start at 0. The
// duration of 110 is 100 ms plus the closing 10 ms.
TEST_F(KurvenEdit, DeleteMiddleKeepsDurationFirstAndLastShorten) {
    Setze({{0, 65000, 1}, {1000, 535, 1}, {0, 1, 1}});
    curves::PunktAufloesen(ks, 650000, 1000, plot); // 65000 + 535 fits
    EXPECT_EQ(P(), (Punkte{{0, 65535, 1}, {0, 1, 1}}));
    EXPECT_TRUE(Meldungen().empty());

    Setze(kDrei);
    curves::PunktAufloesen(ks, 200, 2000, plot); // the last point
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {1000, 1, 1}}));

    Setze(kDrei);
    curves::PunktAufloesen(ks, 0, 0, plot); // the first point: the next one starts at 0
    EXPECT_EQ(P(), (Punkte{{1000, 10, 1}, {2000, 1, 1}}));
    EXPECT_EQ(curves::Kurvendauer(ks.kurve()), 110);
}

// ---- 3. Gerade teilen ------------------------------------------------------

TEST_F(KurvenEdit, SplitSegment) {
    const struct {
        Punkte punkte;
        double x;
        Punkte danach;
    } faelle[] = {
        // 3 div 2 = 1: the new value is the end value.
        {{{0, 3, 1}, {300, 1, 1}}, 20, {{0, 2, 1}, {300, 1, 1}, {300, 1, 1}}},
        // 10 div 5 = 2: halfway; e clamps to 1 at the segment's start.
        {{{100, 10, 2}, {0, 1, 1}}, 500, {{100, 5, 2}, {50, 5, 2}, {0, 1, 1}}},
        {{{100, 10, 2}, {0, 1, 1}}, 0, {{100, 1, 2}, {90, 9, 2}, {0, 1, 1}}},
        // Falling line: 101 + (0 - 101) / 2 = 50.5 (unrounded quotient), truncated.
        {{{101, 4, 1}, {0, 1, 1}}, 20, {{101, 2, 1}, {50, 2, 1}, {0, 1, 1}}},
    };
    // The split point follows the click but leaves at least one unit on each side: x = 0 still
    // gives lengths 1 and 9.
    for (const auto &f : faelle) {
        Setze(f.punkte);
        curves::GeradeTeilen(ks, f.x);
        EXPECT_EQ(P(), f.danach) << f.x;
    }
    EXPECT_TRUE(Meldungen().empty());
}

// The click at 20 ms falls in the last point's closing segment, which is not split and shows no
// dialog.
TEST_F(KurvenEdit, SplitRefusesUnitSegmentAndIgnoresClosingOne) {
    Setze({{0, 1, 1}, {300, 5, 1}});
    curves::GeradeTeilen(ks, 20); // the closing segment
    EXPECT_TRUE(dlg.shown.empty());
    curves::GeradeTeilen(ks, 5);
    ErwarteAbgelehnt({{0, 1, 1}, {300, 5, 1}},
                     "Gerade kann nicht geteilt werden, da sie eine Länge \n von nur einer Zeiteinheit hat.");
}

// ---- 4. Geradenlänge ändern ------------------------------------------------

TEST_F(KurvenEdit, SegmentLengthDialog) {
    // The click at 10.5 ms lies in segment 2, because segment 1 is one 10 ms unit. 1 s 200 ms is
    // 12 units of 100 ms and 1 min 49.5 s is 1095. 2 h would be 72000 units, over 65535, and 1e300
    // must give the same refusal without overflow.
    const Punkte vorher{{0, 1, 1}, {0, 5, 2}, {0, 1, 2}}; // segment 2: 500 ms of "100ms"
    const struct {
        std::optional<std::vector<double>> antwort; // hours, minutes, seconds, ms
        int laenge;                                 // 0: unchanged
        const char *text;                           // refusal or nullptr
    } faelle[] = {
        {std::vector<double>{0, 0, 1, 200}, 12, nullptr},
        {std::vector<double>{0, 1, 49, 500}, 1095, nullptr},
        {std::vector<double>{0, 0, 0, 150}, 0, "Die Länge der Geraden muß durch ihre Zeitbasis teilbar sein."},
        {std::vector<double>{2, 0, 0, 0}, 0,
         "Die neue Länge der Geraden ist zu groß. \nWählen Sie eine größere Zeitbasis."},
        {std::vector<double>{0, 0, 0, 0}, 0, "Die neue Länge der Geraden ist zu klein."},
        {std::vector<double>{1e300, 0, 0, 0}, 0,
         "Die neue Länge der Geraden ist zu groß. \nWählen Sie eine größere Zeitbasis."},
        {std::nullopt, 0, nullptr}, // dismissed
    };
    for (const auto &f : faelle) {
        ks = Kurvensatz{};
        dlg.shown.clear();
        Setze(vorher);
        std::vector<int> hervorgehoben;
        curves::hervorhebung().gerade = [&](int b) { hervorgehoben.push_back(b); };
        dlg.fieldAnswers.push_back(f.antwort);
        curves::GeradenlaengeAendern(ks, 10.5);
        ASSERT_EQ(dlg.shown.front().kind, "fields");
        EXPECT_EQ(dlg.shown.front().title, "Gerade 2");
        EXPECT_EQ(dlg.shown.front().text,
                  "Stunden=0.000000;Minuten=0.000000;Sekunden=0.000000;Millisekunden=500.000000;");
        // The highlight callback gets the segment index 1 while the dialog is open and -1 to clear
        // it afterwards.
        EXPECT_EQ(hervorgehoben, (std::vector<int>{1, -1}));
        if (f.text) {
            ErwarteAbgelehnt(vorher, f.text);
        } else if (f.laenge == 0) {
            EXPECT_EQ(P(), vorher);
        } else {
            EXPECT_EQ(P()[1], (Kurvenpunkt{0, f.laenge, 2}));
            EXPECT_TRUE(curves::RueckgaengigMoeglich(ks));
        }
    }
}

// Keeps the fields as the dialog receives them, bounds included.
struct FelderMerken : testsupport::ScriptedDialogs {
    // Copies the fields as they are handed to the dialog, before the scripted answer overwrites
    // their values.
    std::vector<ui::Field> felder;
    bool editFields(const std::string &titel, std::vector<ui::Field> &f,
                    std::optional<ui::ScreenPoint> neben) override {
        felder = f;
        return ScriptedDialogs::editFields(titel, f, neben);
    }
};

TEST_F(KurvenEdit, TimeFieldsTakeHundredthsOfMillisecondsAndWidenForLongTimes) {
    FelderMerken merken;
    // Segment 1 is 3 × 10 ms, so 25.5 ms cannot be a whole number of units and is refused.
    Setze({{0, 3, 1}, {0, 40000, 6}, {0, 1, 1}}); // point 3 at 40000 h 30 ms
    merken.fieldAnswers.push_back(std::vector<double>{0, 0, 0, 25.5});
    curves::GeradenlaengeAendern(ks, 0);
    ASSERT_EQ(merken.felder.size(), 4u);
    // The hour field allows 99999 and the millisecond field hundredths up to 999.99.
    EXPECT_EQ(merken.felder[0].max, 99999);
    EXPECT_EQ(merken.felder[3].max, 999.99);
    EXPECT_EQ(merken.felder[3].decimals, 2);
    EXPECT_EQ(merken.messageTexts(),
              std::vector<std::string>{"Die Länge der Geraden muß durch ihre Zeitbasis teilbar sein."});

    // A point later than 99999 h: the unchanged dialog keeps its time.
    Setze({{0, 65535, 6}, {0, 65535, 6}, {0, 1, 1}});
    merken.fieldAnswers.push_back(std::nullopt);
    // Point 3 lies at 2 × 65535 h = 131070 h. The coordinate dialog has five fields, and its hour
    // maximum widens to hold that value.
    curves::PunktkoordinatenAendern(ks, 2 * 65535 * 3600000.0, 0, plot);
    ASSERT_EQ(merken.felder.size(), 5u);
    EXPECT_EQ(merken.felder[0].value, 131070);
    EXPECT_GE(merken.felder[0].max, 131070);
}

// A user who presses OK at once: every field comes back rounded to its
// decimals, as a spin box holds it.
struct SofortOk : testsupport::ScriptedDialogs {
    // Rounds each value to the field's decimals before returning, as a spin box would.
    bool editFields(const std::string &titel, std::vector<ui::Field> &f,
                    std::optional<ui::ScreenPoint> neben) override {
        ScriptedDialogs::editFields(titel, f, neben);
        for (ui::Field &feld : f) {
            const double faktor = std::pow(10.0, feld.decimals);
            feld.value = std::round(feld.value * faktor) / faktor;
        }
        return true;
    }
};

TEST_F(KurvenEdit, CoordinateDialogUnchangedKeepsThePointOnAFineUnit) {
    const struct {
        double skalaMax; // output 1: 0..10 V shown as 0..skalaMax
        int y;
    } faelle[] = {{10, 1000}, {1, 1000}, {0.01, 4094}, {1e6, 1}};
    // At very fine or very coarse Y scales the rounded field no longer maps back to the exact
    // code. Pressing OK unchanged must still leave the point, the messages and geaendert alone.
    for (const auto &f : faelle) {
        SofortOk ok;
        gKonfig.outskalamax[0] = f.skalaMax;
        ks = Kurvensatz{};
        ks.sichtEnde = 399;
        const Punkte vorher{{0, 10, 1}, {f.y, 10, 1}, {2000, 1, 1}};
        Setze(vorher);
        curves::PunktkoordinatenAendern(ks, 100, f.y, plot);
        EXPECT_EQ(P(), vorher) << f.skalaMax;
        EXPECT_TRUE(ok.messageTexts().empty()) << f.skalaMax;
        EXPECT_FALSE(ks.geaendert) << f.skalaMax;
    }
}

TEST_F(KurvenEdit, SegmentLengthSplitsDurationIntoFields) {
    // 3723 units of 1 s split into 1 h 2 min 3 s.
    Setze({{0, 3723, 3}, {0, 1, 3}}); // 1 h 2 min 3 s
    curves::GeradenlaengeAendern(ks, 0);
    EXPECT_EQ(dlg.shown.front().text,
              "Stunden=1.000000;Minuten=2.000000;Sekunden=3.000000;Millisekunden=0.000000;");
    // 3723000 ms is the last point's time, the start of the closing segment, which has no length
    // dialog.
    curves::GeradenlaengeAendern(ks, 3723000); // the closing segment: no dialog
    EXPECT_EQ(dlg.shown.size(), 1u);
}

// ---- 5. Zeitbasis ändern ---------------------------------------------------

TEST_F(KurvenEdit, TimeBaseChange) {
    const char *teilbar = "Die Länge der Gerade läßt sich nicht durch die \nneue Zeitbasis teilen.";
    const char *zuLang = "Zeitbasis kann nicht umgewandelt werden. \nDie entstehende Gerade wäre zu lang.";
    const struct {
        Punkte punkte;
        double x;
        int wahl; // menu index; -1 dismissed
        Punkte danach;
        const char *text;
    } faelle[] = {
        // 30 ms does not divide into 100 ms units.
        {{{0, 3, 1}, {0, 1, 1}, {0, 1, 1}}, 5, 1, {{0, 3, 1}, {0, 1, 1}, {0, 1, 1}}, teilbar},
        // 200 ms becomes two 100 ms units; the point before the last: the last follows.
        {{{0, 20, 1}, {0, 1, 1}}, 5, 1, {{0, 2, 2}, {0, 1, 2}}, nullptr},
        {{{0, 20, 1}, {0, 1, 1}, {0, 1, 1}}, 5, 1, {{0, 2, 2}, {0, 1, 1}, {0, 1, 1}}, nullptr},
        // 20 h in 10 ms units.
        {{{0, 20, 6}, {0, 1, 1}}, 5, 0, {{0, 20, 6}, {0, 1, 1}}, zuLang},
        // The closing segment keeps its units; a click beyond the curve changes nothing.
        {{{0, 2, 1}, {0, 3, 1}}, 45, 4, {{0, 2, 1}, {0, 3, 5}}, nullptr},
        {{{0, 2, 1}, {0, 3, 1}}, 51, 4, {{0, 2, 1}, {0, 3, 1}}, nullptr},
        // Same time base or dismissed: nothing.
        {{{0, 20, 1}, {0, 1, 1}}, 5, 0, {{0, 20, 1}, {0, 1, 1}}, nullptr},
        {{{0, 20, 1}, {0, 1, 1}}, 5, -1, {{0, 20, 1}, {0, 1, 1}}, nullptr},
    };
    // Menu index k selects time base k + 1. Worked numbers: 20 × 10 ms = 200 ms = 2 units of 100
    // ms, while 20 h in 10 ms units would be 7,200,000 units.
    for (const auto &f : faelle) {
        ks = Kurvensatz{};
        dlg.shown.clear();
        Setze(f.punkte);
        dlg.menuAnswers.push_back(f.wahl);
        curves::ZeitbasisAendern(ks, f.x);
        ASSERT_FALSE(dlg.shown.empty());
        EXPECT_EQ(dlg.shown.front().title, "Zeitbasis");
        EXPECT_EQ(P(), f.danach) << f.x << " " << f.wahl;
        if (f.text) {
            ErwarteAbgelehnt(f.punkte, f.text);
        } else {
            EXPECT_TRUE(Meldungen().empty());
            // Undo is available exactly when the points actually changed.
            EXPECT_EQ(curves::RueckgaengigMoeglich(ks), P() != f.punkte);
        }
    }
    // The menu text comes from the last case, whose segment is on "10ms", marked with "*".
    EXPECT_EQ(dlg.shown.front().text, "*10ms;100ms;1sek;10sek;1min;1std;");
}

// ---- 6. Punkt verschieben --------------------------------------------------

TEST_F(KurvenEdit, DragMoveSnapsToCoarserGridOfNeighbours) {
    // The arguments are point index, time, value and raster. Worked: kDrei point 1 dragged to 143
    // ms snaps to 140 ms, giving lengths 14 and 6 with the sum of 20 kept. A drag to 250 stops at
    // 190 and one to -50 stops at 10, a unit short of the neighbours. In gemischt the 100 ms grid
    // comes from the next segment, so 237 becomes 200 with lengths 20 and 2.
    const Punkte gemischt{{0, 10, 1}, {50, 3, 2}, {0, 1, 1}}; // 0, 100 ms ("100ms" segment), 400 ms
    const struct {
        Punkte punkte;
        int i;
        double x;
        Punkte danach;
    } faelle[] = {
        {kDrei, 1, 143, {{0, 14, 1}, {1000, 6, 1}, {2000, 1, 1}}},
        {kDrei, 1, 250, {{0, 19, 1}, {1000, 1, 1}, {2000, 1, 1}}},  // not onto the next point
        {kDrei, 1, -50, {{0, 1, 1}, {1000, 19, 1}, {2000, 1, 1}}},  // not onto the previous one
        {kDrei, 2, 333, {{0, 10, 1}, {1000, 23, 1}, {2000, 1, 1}}}, // the last point moves freely
        {gemischt, 1, 237, {{0, 20, 1}, {50, 2, 2}, {0, 1, 1}}},    // 100 ms grid from the next point
        {gemischt, 1, 30, {{0, 10, 1}, {50, 3, 2}, {0, 1, 1}}},     // stays in its grid position
        {kDrei, 0, 80, kDrei},                                       // the first point keeps time 0
    };
    for (const auto &f : faelle) {
        Setze(f.punkte);
        curves::PunktVerschieben(ks, f.i, f.x, P()[static_cast<size_t>(f.i)].y, 0);
        EXPECT_EQ(P(), f.danach) << f.i << " " << f.x;
    }
    EXPECT_TRUE(Meldungen().empty());
    // y follows the raster; the first point only changes its value.
    Setze(kDrei);
    // With a 1 V raster, 1300 codes (3.17 V) snap to 3 V, which is code 1229; the first point
    // keeps time 0.
    curves::PunktVerschieben(ks, 0, 80, 1300, 1.0);
    EXPECT_EQ(P()[0], (Kurvenpunkt{1229, 10, 1}));
}

TEST_F(KurvenEdit, DragMoveRefusals) {
    const struct {
        Punkte punkte;
        int i;
        double x;
        const char *text;
    } faelle[] = {
        {{{0, 65535, 1}, {0, 1, 1}}, 1, 655370, "Resultierende Gerade ist zu lang!"},
        // One "100ms" unit then 60 ms: dragged far right, the point snaps to
        // 200 ms, behind the next point at 160 ms, which would leave the
        // following segment a negative length.
        {{{0, 1, 2}, {500, 6, 1}, {0, 1, 1}}, 1, 300, "Unvorhergesehene Operation."},
        // No usable cursor time: the last point must not get a length from it.
        {{{0, 10, 1}, {0, 1, 1}}, 1, std::nan(""), "Unvorhergesehene Operation."},
    };
    for (const auto &f : faelle) {
        ks = Kurvensatz{};
        dlg.shown.clear();
        Setze(f.punkte);
        curves::PunktVerschieben(ks, f.i, f.x, 0, 0);
        ErwarteAbgelehnt(f.punkte, f.text);
    }
}

// ---- 7. Punktkoordinaten ---------------------------------------------------

TEST_F(KurvenEdit, CoordinateDialogRefusalsAndMoves) {
    const char *raster = "Die angegebene Zeitkoordinate paßt nicht ins Zeitraster \n(Der Punkt muß ins Zeitraster der "
                         "vorherigen und der folgenden Gerade passen).";
    const char *klein = "Die angegebene Zeitkoordinate ist zu klein \n(Der Punkt kann nicht auf eine Zeit kleiner oder "
                        "gleich der \ndes vorherigen Punktes verschoben werden).";
    const char *gross = "Die angegebene Zeitkoordinate ist zu groß \n(Der Punkt kann nicht auf eine Zeit größer oder "
                        "gleich der \ndes nächsten Punktes verschoben werden).";
    const Punkte lang{{0, 65530, 1}, {0, 10, 1}, {0, 1, 1}}; // 0, 655300, 655400 ms
    // Y is entered in volts: 1000 codes are 2.442 V.
    const double v1000 = 1000 * 10.0 / 4095;
    const struct {
        Punkte punkte;
        double x, y;                 // click
        std::vector<double> antwort; // h, m, s, ms, Y
        Punkte danach;
        const char *text;
    } faelle[] = {
        {kDrei, 100, 1000, {0, 0, 0, 150, v1000}, {{0, 15, 1}, {1000, 5, 1}, {2000, 1, 1}}, nullptr},
        {kDrei, 100, 1000, {0, 0, 0, 150.4, 5}, {{0, 15, 1}, {2048, 5, 1}, {2000, 1, 1}}, nullptr},
        {kDrei, 200, 2000, {0, 0, 1, 0, 0}, {{0, 10, 1}, {1000, 90, 1}, {0, 1, 1}}, nullptr}, // last point
        {kDrei, 0, 0, {0, 0, 0, 10, 0}, kDrei, "Der erste Punkt kann nicht auf der Zeitachse verschoben werden."},
        {kDrei, 100, 1000, {0, 0, 0, 105, v1000}, kDrei, raster},
        {kDrei, 100, 1000, {1e300, 0, 0, 0, v1000}, kDrei, raster}, // no integer overflow
        {kDrei, 100, 1000, {0, 0, 0, 0, v1000}, kDrei, klein},
        {kDrei, 100, 1000, {0, 0, 0, 200, v1000}, kDrei, gross},
        {lang, 655300, 0, {0, 10, 55, 370, 0}, lang,
         "Das verschieben des Punktes hätte eine zu lange Gerade zur Folge. \nWählen Sie für die angrenzenden "
         "Geraden eine größere Zeitbasis."},
        {kDrei, 100, 1000, {0, 0, 0, 100, -0.01}, kDrei, "Y-Wert zu klein."},
        {kDrei, 100, 1000, {0, 0, 0, 100, 10.01}, kDrei, "Y-Wert zu groß."},
    };
    for (const auto &f : faelle) {
        ks = Kurvensatz{};
        ks.sichtEnde = 399;
        dlg.shown.clear();
        Setze(f.punkte);
        dlg.fieldAnswers.push_back(f.antwort);
        curves::PunktkoordinatenAendern(ks, f.x, f.y, plot);
        if (f.text) {
            ErwarteAbgelehnt(f.punkte, f.text);
        } else {
            EXPECT_TRUE(Meldungen().empty());
            EXPECT_EQ(P(), f.danach) << f.antwort[3];
            // Time and value together are one undo step.
            EXPECT_TRUE(curves::Rueckgaengig(ks));
            EXPECT_FALSE(curves::Rueckgaengig(ks));
        }
    }
}

// Y 11 V is refused, but the new time of 150 ms has already been applied (lengths 15 and 5). The
// fields show 100 ms and code 1000 as 2.442 V, and the point is highlighted as 1 and then cleared
// with -1.
TEST_F(KurvenEdit, CoordinateDialogShowsPointAndKeepsTimeWhenValueRefused) {
    Setze(kDrei);
    std::vector<int> markiert;
    curves::hervorhebung().punkt = [&](int i) { markiert.push_back(i); };
    dlg.fieldAnswers.push_back(std::vector<double>{0, 0, 0, 150, 11});
    curves::PunktkoordinatenAendern(ks, 100, 1000, plot);
    EXPECT_EQ(dlg.shown.front().title, "Punkt 2");
    EXPECT_EQ(dlg.shown.front().text.rfind("Stunden=0.000000;Minuten=0.000000;Sekunden=0.000000;Millisekunden=100.", 0),
              0u);
    EXPECT_NE(dlg.shown.front().text.find("Y-Wert=2.442"), std::string::npos);
    EXPECT_EQ(markiert, (std::vector<int>{1, -1}));
    EXPECT_EQ(Meldungen(), std::vector<std::string>{"Y-Wert zu groß."});
    EXPECT_EQ(P(), (Punkte{{0, 15, 1}, {1000, 5, 1}, {2000, 1, 1}}));
}

// ---- 8.-13. Mark and clipboard ---------------------------------------------

TEST_F(KurvenEdit, MarkDragReleaseAndMarkAll) {
    Setze(kDrei);
    // Mark times snap to 10 ms and are ordered: a drag from 100.4 to a release at 49.6 gives
    // 50..100. AllesMarkieren runs to 210, the curve's duration including the closing segment.
    curves::MarkierenZiehen(ks, 100.4, true);
    curves::MarkierenZiehen(ks, 60, false);
    curves::MarkierenLoslassen(ks, 49.6);
    EXPECT_EQ(ks.markierung.start, 50);
    EXPECT_EQ(ks.markierung.ende, 100);
    EXPECT_TRUE(ks.markierung.aktiv);
    curves::AllesMarkieren(ks);
    EXPECT_EQ(ks.markierung.start, 0);
    EXPECT_EQ(ks.markierung.ende, 210);
    curves::MarkierungAufheben(ks);
    EXPECT_FALSE(ks.markierung.aktiv);
}

TEST_F(KurvenEdit, PointsCoveredByMark) {
    Setze({{0, 10, 1}, {1, 10, 1}, {2, 10, 1}, {3, 1, 1}}); // 0, 100, 200, 300
    const struct {
        double start, ende;
        int a, z;
    } faelle[] = {{0, 200, 0, 2}, {50, 200, 1, 2}, {100, 350, 1, 3}, {0, 310, 0, 3},
                  {250, 260, 3, 3}, {150, 199, 2, 2}};
    // In every case a is the first point at or after the start and z is the last point at or
    // before the end, but never below a: 150..199 gives (2, 2).
    for (const auto &f : faelle) {
        ks.markierung = {f.start, f.ende, true};
        EXPECT_EQ(curves::MarkiertePunkte(ks), std::make_pair(f.a, f.z)) << f.start << ".." << f.ende;
    }
}

const Punkte kVier{{0, 10, 1}, {1000, 10, 1}, {2000, 10, 1}, {3000, 1, 1}}; // 0, 100, 200, 300

// Cutting 100..200 takes only the point at 100 ms; the point at 200 ms stays and takes over the
// length from 0.
TEST_F(KurvenEdit, CutPasteMovesBlockAndMarkGoesBehindIt) {
    Setze(kVier);
    ks.markierung = {100, 200, true};
    EXPECT_EQ(curves::Ausschneiden(ks), 0);
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {2000, 10, 1}, {3000, 1, 1}}));
    EXPECT_EQ(ks.zwischenspeicher, (Punkte{{1000, 10, 1}}));
    EXPECT_FALSE(ks.markierung.aktiv);

    // Paste in front of the last point (200 ms): the block takes that point's value.
    ks.markierung = {200, 200, true};
    // The pasted block is 100 ms long, so the mark moves to 200 + 100 + 0.05 = 300.05, just behind
    // it.
    EXPECT_EQ(curves::Einfuegen(ks), 0);
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {2000, 10, 1}, {3000, 10, 1}, {3000, 1, 1}}));
    EXPECT_EQ(ks.zwischenspeicher, (Punkte{{3000, 10, 1}}));
    EXPECT_TRUE(ks.markierung.aktiv);
    EXPECT_DOUBLE_EQ(ks.markierung.start, 300.05);
    EXPECT_DOUBLE_EQ(ks.markierung.ende, 300.05);

    // A second paste goes behind the first one.
    curves::Einfuegen(ks);
    EXPECT_EQ(P().size(), 5u);
    EXPECT_DOUBLE_EQ(ks.markierung.start, 400.05);

    // Each step is one undo snapshot.
    curves::Rueckgaengig(ks);
    curves::Rueckgaengig(ks);
    curves::Rueckgaengig(ks);
    EXPECT_EQ(P(), kVier);
}

TEST_F(KurvenEdit, PasteReplacesMarkedPointsAndEmptyClipboardOnlyDeletes) {
    Setze(kVier);
    ks.markierung = {100, 300, true};
    // With an empty clipboard the marked points 1 and 2 are only deleted; the last point always
    // stays.
    curves::Einfuegen(ks); // clipboard empty
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {3000, 1, 1}}));

    Setze(kVier);
    ks.zwischenspeicher = {{7, 2, 2}, {8, 3, 3}};
    ks.markierung = {100, 300, true};
    curves::Einfuegen(ks);
    // The first pasted point takes the value 3000 of the point it lands in front of. The mark goes
    // to 100 + 200 + 3000 + 0.05 = 3300.05 ms behind the block.
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {3000, 2, 2}, {8, 3, 3}, {3000, 1, 1}}));
    EXPECT_DOUBLE_EQ(ks.markierung.start, 3300.05);
}

TEST_F(KurvenEdit, CopyDeleteAndPasteNeedActiveMark) {
    Setze(kVier);
    ks.zwischenspeicher = {{7, 2, 2}};
    ks.markierung = {100, 300, false};
    // With the mark inactive all four operations do nothing: the points, clipboard and geaendert
    // stay as they were.
    curves::Kopieren(ks);
    curves::MarkiertLoeschen(ks);
    curves::Ausschneiden(ks);
    curves::Einfuegen(ks);
    EXPECT_EQ(P(), kVier);
    EXPECT_EQ(ks.zwischenspeicher, (Punkte{{7, 2, 2}}));
    EXPECT_FALSE(ks.geaendert);

    // Mark all and delete: the last point always stays.
    curves::AllesMarkieren(ks);
    // Copying everything takes three of the four points; the last point is never part of the
    // block.
    curves::Kopieren(ks);
    EXPECT_EQ(ks.zwischenspeicher.size(), 3u);
    curves::MarkiertLoeschen(ks);
    EXPECT_EQ(P(), (Punkte{{3000, 1, 1}}));
}

TEST_F(KurvenEdit, PasteBehindTheEndGoesInFrontOfLastPoint) {
    Setze(kDrei);
    ks.zwischenspeicher = {{7, 2, 2}};
    ks.markierung = {5000, 5000, true};
    // A mark behind the end inserts in front of the last point, and the block's first point takes
    // that point's value 2000.
    curves::Einfuegen(ks);
    EXPECT_EQ(P(), (Punkte{{0, 10, 1}, {1000, 10, 1}, {2000, 2, 2}, {2000, 1, 1}}));
}

} // namespace

namespace {

// ---- Per-curve settings ------------------------------------------------------

TEST_F(KurvenEdit, CurveSelectionKeepsRasterAndReportsUndoState) {
    std::vector<std::pair<bool, bool>> status;
    // The callback receives (undo possible, redo possible) each time the curve selection changes.
    ks.undoStatusGeaendert = [&](bool u, bool r) { status.emplace_back(u, r); };
    curves::PunktZeichnen(ks, 100, 0, 1, 0);
    status.clear();
    // Leaving a curve stores the given raster in it. Curve 2 has no history yet, while curve 0
    // still holds the undo step from the draw above.
    curves::KurveWaehlen(ks, 2, 0.5);
    EXPECT_EQ(ks.aktuell, 2);
    EXPECT_EQ(ks.kurven[0].yRaster, 0.5);
    curves::KurveWaehlen(ks, 0, 0.25);
    EXPECT_EQ(ks.kurven[2].yRaster, 0.25);
    EXPECT_EQ(status, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
}

TEST_F(KurvenEdit, RestStateTruncatesClampsAndSetsModified) {
    const struct {
        double einheit;
        int code;
    } faelle[] = {{5.0, 2047}, {-1, 0}, {12, 4095}, {10, 4095}};
    for (const auto &f : faelle) {
        ks.geaendert = false;
        // The value in volts is converted to a code and truncated: 5 V is 2047.5, which becomes
        // 2047, and the result is clamped to 0..4095. The return is that code back in volts.
        const double zurueck = curves::ZyklenUndRuhezustandSetzen(ks, 0, f.einheit);
        EXPECT_EQ(ks.kurve().ruhezustand, f.code) << f.einheit;
        EXPECT_DOUBLE_EQ(zurueck, f.code * 10.0 / 4095) << f.einheit;
        EXPECT_EQ(ks.kurve().zyklen, 0);
        EXPECT_TRUE(ks.geaendert);
    }
}

TEST_F(KurvenEdit, CommentChangeSetsModifiedAndIsCut) {
    // Setting the same, empty comment returns false and does not mark the set as changed.
    EXPECT_FALSE(curves::KommentarSetzen(ks, ""));
    EXPECT_FALSE(ks.geaendert);
    EXPECT_TRUE(curves::KommentarSetzen(ks, std::string(1200, 'x')));
    EXPECT_EQ(ks.kurve().kommentar.size(), 999u);
    EXPECT_TRUE(ks.geaendert);
}

TEST_F(KurvenEdit, YZoomNeedsMinimumBelowMaximum) {
    // Volts become truncated codes: 1 V is 409.5, which becomes 409, and 2 V is 819. If min is not
    // below max the range is refused and the old range kept.
    EXPECT_TRUE(curves::YAnsichtSetzen(ks, -3, 12)); // clamped to the code range
    EXPECT_EQ(ks.kurve().yAnsichtMin, 0);
    EXPECT_EQ(ks.kurve().yAnsichtMax, 4095);
    EXPECT_TRUE(curves::YAnsichtSetzen(ks, 1, 2));
    EXPECT_EQ(ks.kurve().yAnsichtMin, 409);
    EXPECT_EQ(ks.kurve().yAnsichtMax, 819);
    EXPECT_FALSE(curves::YAnsichtSetzen(ks, 2, 2));
    EXPECT_FALSE(curves::YAnsichtSetzen(ks, 3, 1));
    EXPECT_EQ(ks.kurve().yAnsichtMin, 409);
}

} // namespace
