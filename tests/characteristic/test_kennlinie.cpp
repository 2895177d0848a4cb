// Characteristic model: geometry, snapping, the six edit operations and the
// undo ring.
#include "characteristic/kennlinie.h"

#include "config/konfig.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

#include <utility>
#include <vector>

using namespace kennlinie;

namespace {

// (X, Y) pairs -> points; the last length is given separately.
Kennlinie aus(std::vector<std::pair<int, int>> xy, int letzteLaenge = 1) {
    // Starts from a freshly created model, so the undo slots and the other fields keep their start
    // values, then drops its single start point.
    Kennlinie k = KennlinieErzeugen();
    k.points.clear();
    for (std::size_t i = 0; i < xy.size(); ++i) {
        // Only Y and the gap to the next point are stored, so the first pair's X is never kept and
        // every case starts at X 0; e.g. {{0,0},{4,3},{6,3}} gives lengths 4, 2 and then
        // letzteLaenge, 1 by default.
        const int len = i + 1 < xy.size() ? xy[i + 1].first - xy[i].first : letzteLaenge;
        k.points.push_back({xy[i].second, len, 0});
    }
    return k;
}

// The inverse of aus, used for comparisons: XWerte rebuilds X from the stored lengths and it is
// cut to int, while Y is read as stored.
std::vector<std::pair<int, int>> xy(const Kennlinie &k) {
    std::vector<std::pair<int, int>> out;
    const auto xs = XWerte(k.points);
    for (std::size_t i = 0; i < k.points.size(); ++i)
        out.emplace_back(int(xs[i]), k.points[i].y);
    return out;
}

using XY = std::vector<std::pair<int, int>>;

// Each test starts and ends with the default configuration, so a test that changes the scaling in
// gKonfig leaves nothing behind for the next one; dlg records the dialogs the model code opens and
// hands out the answers a test queues.
class KennlinieTest : public ::testing::Test {
protected:
    void SetUp() override { config::KonfigStandardwerteSetzen(gKonfig); }
    void TearDown() override { config::KonfigStandardwerteSetzen(gKonfig); }
    testsupport::ScriptedDialogs dlg;
};

} // namespace

TEST_F(KennlinieTest, StartStateAndNeu) {
    Kennlinie k = KennlinieErzeugen();
    ASSERT_EQ(k.points.size(), 1u);
    EXPECT_EQ(k.points[0].y, 4095);
    EXPECT_EQ(k.points[0].length, 0);
    // Every undo slot starts as a two-point curve: Y 4095 over 4095 codes, then Y 0.
    for (const auto &slot : k.undoSlots) {
        ASSERT_EQ(slot.size(), 2u);
        EXPECT_EQ(slot[0].y, 4095);
        EXPECT_EQ(slot[0].length, 4095);
        EXPECT_EQ(slot[1].y, 0);
    }
    k = aus({{0, 1}, {10, 2}});
    k.comment = "x";
    k.modified = true;
    // Resets the curve to the single start point and clears the comment, while modified stays as
    // it was.
    KennlinieNeu(k);
    EXPECT_EQ(xy(k), (XY{{0, 4095}}));
    EXPECT_EQ(k.points[0].length, 0);
    EXPECT_TRUE(k.comment.empty());
    EXPECT_TRUE(k.modified); // "Neu" leaves the flag alone
}

TEST_F(KennlinieTest, CommentChangeMarksModified) {
    Kennlinie k = KennlinieErzeugen();
    KommentarSetzen(k, "");
    EXPECT_FALSE(k.modified);
    // 1200 characters are cut to 999 and the change sets modified; the empty comment set just
    // before changed nothing, so it left the flag clear.
    KommentarSetzen(k, std::string(1200, 'a'));
    EXPECT_TRUE(k.modified);
    EXPECT_EQ(k.comment.size(), 999u);
    EXPECT_EQ(k.undoCount, 0); // the comment is not part of the undo ring
}

TEST_F(KennlinieTest, DigitisedCurveRoundsEachInputCodeAndHoldsTheLastY) {
    const Kennlinie k = aus({{0, 0}, {4, 3}, {6, 3}});
    // One value for each input code from 0 to 4095.
    const auto d = Digitalisiert(k.points);
    ASSERT_EQ(d.size(), 4096u);
    // s = 0.75: 0, 0.75, 1.5, 2.25 -> 0, 1, 2, 2
    EXPECT_EQ(std::vector<int>(d.begin(), d.begin() + 6), (std::vector<int>{0, 1, 2, 2, 3, 3}));
    // Past the last point at X 6, every code up to 4095 holds its Y of 3.
    EXPECT_EQ(d[4095], 3);
}

TEST_F(KennlinieTest, GridSnapping) {
    // Default scaling: 1 V of input 2 is 409.5 codes.
    const Raster r{1.0, 0.0};
    EXPECT_EQ(RasterXNaechster(1000.0, r), 819.0);               // nearest(2.44) * 409.5
    EXPECT_EQ(RasterXAuf(819.0, r), 1229.0);                     // nearest(3 * 409.5) = 1228.5 -> 1229
    EXPECT_EQ(RasterXAb(819.0, r), 410.0);                       // nearest(floor(818/409.5) * 409.5)
    EXPECT_EQ(RasterXNaechster(5000.0, r), 4095.0);              // clamped
    EXPECT_EQ(RasterXNaechster(12.4, Raster{}), 12.0);           // no grid: only rounded
    // Y grid anchored at engineering 0: output 1 maps 1..6 V onto 0..1000.
    gKonfig.outmin[0] = 1.0;
    gKonfig.outmax[0] = 6.0;
    gKonfig.outskalamin[0] = 0.0;
    gKonfig.outskalamax[0] = 1000.0;
    // b = code of the value 0 = 409.5 (1 V); d = one grid step of 100 = 0.5 V = 204.75 codes.
    EXPECT_EQ(RasterY(409.5 + 204.75 * 2 + 30.0, Raster{0.0, 100.0}), 819.0);
    EXPECT_EQ(RasterY(409.5 + 204.75 * 2 + 150.0, Raster{0.0, 100.0}), 1024.0); // 1023.75
}

TEST_F(KennlinieTest, NearestPointAndSegment) {
    const Kennlinie k = aus({{0, 0}, {10, 100}, {20, 0}});
    const Ansicht a{0, 4094, 4095, 4095};
    // With this view, (14, 50) lies nearer to point 1 at (10, 100) than to point 0 at (0, 0).
    EXPECT_EQ(NaechsterPunkt(k.points, 14, 50, a), 1);
    EXPECT_EQ(NaechsterPunkt(k.points, 5, 50, a), 0); // tie between 0 and 1: the lower index
    // A segment begins at its point's X: 9.9 still lies in segment 0, 10.0 opens segment 1, and
    // any X past the last point gives the last index.
    EXPECT_EQ(SegmentBei(k.points, 9.9), 0);
    EXPECT_EQ(SegmentBei(k.points, 10.0), 1);
    EXPECT_EQ(SegmentBei(k.points, 3000.0), 2);
}

TEST_F(KennlinieTest, DrawAppendsAtTheEnd) {
    struct Fall {
        XY vorher;
        double x, y, xRaster;
        XY nachher;
    } faelle[] = {
        {{{0, 4095}}, 100.4, 200.6, 0, {{0, 4095}, {100, 201}}},
        {{{0, 0}, {100, 0}}, 50, 10, 0, {{0, 0}, {100, 0}, {101, 10}}},            // left of last: one code right
        {{{0, 0}, {819, 0}}, 50, 10, 1.0, {{0, 0}, {819, 0}, {1229, 10}}},         // one grid step right
        {{{0, 0}, {4095, 0}}, 5000, 10, 0, {{0, 0}, {4095, 0}}},                   // nothing beyond 4095
    };
    for (const auto &f : faelle) {
        Kennlinie k = aus(f.vorher);
        PunktZeichnen(k, f.x, f.y, Raster{f.xRaster, 0});
        EXPECT_EQ(xy(k), f.nachher) << f.x;
        // The appended point ends with length 1; in the refused case the curve is unchanged and
        // aus had already given it length 1.
        EXPECT_EQ(k.points.back().length, 1);
    }
    // A curve that already reaches code 4095 has no room for another point, so there is no
    // candidate.
    Kennlinie voll = aus({{0, 0}, {4095, 0}});
    EXPECT_FALSE(ZeichnenKandidat(voll, 100, 100, {}).has_value());
    // Without a grid the candidate is only rounded: 100.2 to 100 and 300.7 to 301.
    auto c = ZeichnenKandidat(aus({{0, 0}}), 100.2, 300.7, {});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, 100.0);
    EXPECT_EQ(c->y, 301.0);
}

TEST_F(KennlinieTest, DeletePoint) {
    // A curve of one point with length 0: deleting that point is refused, and an error dialog
    // titled "Fehler" is shown.
    Kennlinie k = aus({{0, 4095}}, 0);
    EXPECT_FALSE(PunktLoeschen(k, 0));
    EXPECT_EQ(dlg.messageTexts(), (std::vector<std::string>{"Letzter Punkt kann nicht gelöscht werden"}));
    EXPECT_EQ(dlg.shown.back().title, "Fehler");

    struct Fall {
        XY vorher;
        int i;
        XY nachher;
    } faelle[] = {
        {{{0, 100}, {10, 200}, {30, 300}}, 0, {{0, 200}, {20, 300}}},
        {{{0, 100}, {10, 200}, {30, 300}}, 1, {{0, 100}, {30, 300}}},
        {{{0, 100}, {10, 200}, {30, 300}}, 2, {{0, 100}, {10, 200}}},
    };
    // Deleting point 0 makes point 1 the new first point at X 0, so everything after it moves left
    // by its gap: (10, 200) and (30, 300) become (0, 200) and (20, 300).
    for (const auto &f : faelle) {
        Kennlinie k2 = aus(f.vorher, 0);
        EXPECT_TRUE(PunktLoeschen(k2, f.i));
        EXPECT_EQ(xy(k2), f.nachher);
        EXPECT_TRUE(k2.modified);
    }
    // The new last point gets length 1, although aus gave the old last point 0.
    Kennlinie k3 = aus({{0, 100}, {10, 200}}, 0);
    PunktLoeschen(k3, 1);
    EXPECT_EQ(k3.points.back().length, 1);
}

TEST_F(KennlinieTest, DeleteKeyRemovesTheMarkedPointsAsOneUndoStep) {
    const XY punkte{{0, 100}, {10, 200}, {30, 300}, {50, 400}};
    struct Fall {
        int start, ende;
        XY nachher;
    } faelle[] = {
        {5, 35, {{0, 100}, {50, 400}}},            // two inner points
        {35, 5, {{0, 100}, {50, 400}}},            // marked from right to left
        {40, 4095, {{0, 100}, {10, 200}, {30, 300}}}, // the last point
        {0, 15, {{0, 300}, {20, 400}}},            // point 0 too: the rest moves left
    };
    // Each case deletes in one call, and a single Rueckgaengig brings back all four points, so the
    // deletion is one undo step.
    for (const auto &f : faelle) {
        Kennlinie k = aus(punkte);
        k.markierung = {false, false, true, f.start, f.ende};
        EXPECT_TRUE(MarkiertePunkteLoeschen(k)) << f.start;
        EXPECT_EQ(xy(k), f.nachher) << f.start;
        Rueckgaengig(k);
        EXPECT_EQ(xy(k), punkte) << f.start;
    }
    // Nothing marked, nothing inside, everything inside: no change.
    Kennlinie k = aus(punkte);
    // A fresh curve's mark is not visible, so nothing is deleted.
    EXPECT_FALSE(MarkiertePunkteLoeschen(k));
    // The range 11..29 lies between the points at 10 and 30 and holds none of them.
    k.markierung = {false, false, true, 11, 29};
    EXPECT_FALSE(MarkiertePunkteLoeschen(k));
    // A mark over all four points is refused in the same way as deleting the last point, with the
    // same message.
    k.markierung = {false, false, true, 0, 4095};
    EXPECT_FALSE(MarkiertePunkteLoeschen(k));
    EXPECT_EQ(dlg.messageTexts(), (std::vector<std::string>{"Letzter Punkt kann nicht gelöscht werden"}));
    EXPECT_EQ(xy(k), punkte);
    // None of the refused calls spent an undo step.
    EXPECT_FALSE(KannRueckgaengig(k));
}

TEST_F(KennlinieTest, SplitLine) {
    Kennlinie k = aus({{0, 0}, {3, 300}});
    EXPECT_TRUE(GeradeTeilen(k, 2.0));
    EXPECT_EQ(xy(k), (XY{{0, 0}, {2, 300}, {3, 300}})); // 3 div 2 = 1: Y of the next point

    k = aus({{0, 0}, {10, 300}});
    // Y is interpolated along the segment: 300 over 10 codes gives 100 at X 3.
    EXPECT_TRUE(GeradeTeilen(k, 3.0));
    EXPECT_EQ(xy(k), (XY{{0, 0}, {3, 100}, {10, 300}}));

    // Segment 0 runs from X 0 to 1, a single code, so it cannot be split and a message says so.
    k = aus({{0, 0}, {1, 300}, {11, 0}});
    EXPECT_FALSE(GeradeTeilen(k, 0.5));
    EXPECT_EQ(dlg.messageTexts().back(),
              "Gerade kann nicht geteilt werden, da sie eine Länge \n von nur einer internen Rastereinheit hat.");
    EXPECT_FALSE(GeradeTeilen(k, 20.0)); // beyond the last point: nothing
    EXPECT_EQ(k.points.size(), 3u);
}

TEST_F(KennlinieTest, MovePoint) {
    struct Fall {
        XY vorher;
        int letzteLaenge;
        int i;
        double x, y, xRaster;
        XY nachher;
    } faelle[] = {
        {{{0, 0}, {10, 0}}, 1, 0, 500, 700, 0, {{0, 700}, {10, 0}}},                       // point 0: only Y
        {{{0, 0}, {10, 0}, {20, 0}}, 1, 1, 15, 5, 0, {{0, 0}, {15, 5}, {20, 0}}},
        {{{0, 0}, {10, 0}, {20, 0}}, 1, 1, 40, 5, 0, {{0, 0}, {19, 5}, {20, 0}}},          // stops before the next
        {{{0, 0}, {10, 0}, {20, 0}}, 1, 1, -5, 5, 0, {{0, 0}, {1, 5}, {20, 0}}},           // and after the previous
        {{{0, 0}, {700, 0}, {1000, 0}}, 1, 1, 1100, 5, 1.0, {{0, 0}, {819, 5}, {1000, 0}}}, // grid step below next
        {{{0, 0}, {100, 0}, {300, 0}}, 1, 1, 100, 5, 1.0, {{0, 0}, {100, 5}, {300, 0}}},    // no free grid place
        {{{0, 0}, {10, 0}}, 0, 1, 50, 5, 0, {{0, 0}, {50, 5}}},                              // last point after a read
        {{{0, 0}, {10, 0}}, 100000, 1, 50, 5, 0, {{0, 0}, {50, 5}}},                         // ... or from a foreign file
    };
    // Each case builds its curve with its own last length, so the last point moves freely whatever
    // length it was read with.
    for (const auto &f : faelle) {
        Kennlinie k = aus(f.vorher, f.letzteLaenge);
        EXPECT_TRUE(PunktVerschieben(k, f.i, f.x, f.y, Raster{f.xRaster, 0}));
        EXPECT_EQ(xy(k), f.nachher) << f.i << " " << f.x;
    }
    // Moves that the neighbours or the grid clamp never show a message.
    EXPECT_TRUE(dlg.messageTexts().empty());
}

TEST_F(KennlinieTest, PointDialogChecks) {
    struct Fall {
        int i;
        double x, y; // entered, engineering units (default scaling: code = 409.5 * value)
        const char *meldung;
        XY nachher;
    } faelle[] = {
        {1, 20.0 / 409.5, 0.0, nullptr, {{0, 0}, {20, 0}, {30, 0}}},
        {1, 10.0 / 409.5, 1000.0 / 409.5, nullptr, {{0, 0}, {10, 1000}, {30, 0}}},
        {0, 1.0, 0.0, "Der erste Punkt kann nicht in X-Richtung verschoben werden.", {}},
        {2, 10.1, 0.0, "Die angegebene X-Koordinate ist größer als der Maximalwert.", {}},
        {1, 0.0, 0.0,
         "Die angegebene X-Koordinate ist zu klein \n(Der Punkt kann nicht auf einen X-Wert kleiner oder gleich dem "
         "\ndes vorherigen Punktes verschoben werden).",
         {}},
        {1, 30.0 / 409.5, 0.0,
         "Die angegebene X-Koordinate ist zu groß \n(Der Punkt kann nicht auf einen X-Wert größer oder gleich dem "
         "\ndes nächsten Punktes verschoben werden).",
         {}},
        {1, 10.0 / 409.5, -0.01, "Y-Wert zu klein.", {}},
        {1, 10.0 / 409.5, 10.01, "Y-Wert zu groß.", {}},
    };
    const XY start{{0, 0}, {10, 0}, {30, 0}};
    // The entered values are in engineering units: 20 / 409.5 is code 20 on the default scale.
    for (const auto &f : faelle) {
        auto &d = dlg;
        d.shown.clear();
        Kennlinie k = aus(start);
        // The queued answer stands for what the user types into the fields; the dialog title
        // counts from one, so index 1 is "Punkt 2".
        d.fieldAnswers.push_back(std::vector<double>{f.x, f.y});
        const bool geaendert = PunktKoordinatenAendern(k, f.i);
        ASSERT_EQ(d.count("fields"), 1);
        EXPECT_EQ(d.shown[0].title, "Punkt " + std::to_string(f.i + 1));
        if (f.meldung) {
            EXPECT_FALSE(geaendert);
            EXPECT_EQ(d.messageTexts(), std::vector<std::string>{f.meldung});
            // A refused entry leaves the points and the undo count as they were.
            EXPECT_EQ(xy(k), start);
            EXPECT_EQ(k.undoCount, 0);
        } else {
            EXPECT_TRUE(geaendert);
            EXPECT_EQ(xy(k), f.nachher);
        }
    }
    // Unchanged values save nothing.
    Kennlinie k = aus(start);
    dlg.shown.clear();
    dlg.fieldAnswers.push_back(std::vector<double>{10.0 / 409.5, 0.0});
    EXPECT_FALSE(PunktKoordinatenAendern(k, 1));
    EXPECT_EQ(dlg.count("fields"), 1);
    EXPECT_FALSE(k.modified);
}

TEST_F(KennlinieTest, PointDialogOkOnUnchangedFieldsKeepsThePointUnderAFineUnit) {
    // A dialog that, like a spin box, keeps only the decimals it shows and
    // answers OK without an edit.
    struct WieSpinbox : testsupport::ScriptedDialogs {
        bool editFields(const std::string &title, std::vector<ui::Field> &fields,
                        std::optional<ui::ScreenPoint>) override {
            shown.push_back({"fields", title, ""});
            for (auto &f : fields)
                f.value = std::round(f.value * std::pow(10.0, f.decimals)) / std::pow(10.0, f.decimals);
            return true;
        }
    } spinbox;
    // 0..10 V of input 2 and output 1 are 0..0.01 units: one code is 2.4e-6.
    gKonfig.inskalamax[1] = 0.01;
    gKonfig.outskalamax[0] = 0.01;
    // Point 1 at code 1000 of output 1 is about 0.00244 units, so rounding to the field's decimals
    // can shift it; an OK without an edit must still leave it where it is.
    Kennlinie k = aus({{0, 0}, {10, 1000}, {30, 0}});
    // Returns false: nothing changed, no message was shown and modified stays clear.
    EXPECT_FALSE(PunktKoordinatenAendern(k, 1));
    EXPECT_EQ(spinbox.count("fields"), 1);
    EXPECT_TRUE(spinbox.messageTexts().empty());
    EXPECT_EQ(xy(k), (XY{{0, 0}, {10, 1000}, {30, 0}}));
    EXPECT_FALSE(k.modified);
}

TEST_F(KennlinieTest, UndoRingKeepsTenStates) {
    Kennlinie k = KennlinieErzeugen();
    // Eleven draws after the start state give twelve points, but the ring holds only ten states.
    for (int e = 1; e <= 11; ++e)
        PunktZeichnen(k, 10.0 * e, e, {});
    EXPECT_EQ(k.points.size(), 12u);
    for (int u = 0; u < 10; ++u)
        Rueckgaengig(k);
    EXPECT_EQ(k.points.size(), 2u); // the state after the first edit
    EXPECT_FALSE(KannRueckgaengig(k));
    // An undo past the oldest state in the ring changes nothing.
    Rueckgaengig(k);
    EXPECT_EQ(k.points.size(), 2u);
    EXPECT_TRUE(KannWiederherstellen(k));
    // Two redos from 2 points bring back 3 points and then 4.
    Wiederherstellen(k);
    Wiederherstellen(k);
    EXPECT_EQ(k.points.size(), 4u);
    // A new edit drops the redo states.
    PunktZeichnen(k, 3000, 0, {});
    EXPECT_FALSE(KannWiederherstellen(k));
    // After the new edit, redo does nothing, so the 4 points plus the new one stay 5.
    Wiederherstellen(k);
    EXPECT_EQ(k.points.size(), 5u);

    // After a save, undo and redo bring back unsaved work; with nothing to
    // undo or redo the flag stays clear.
    k.modified = false;
    Rueckgaengig(k);
    EXPECT_TRUE(k.modified);
    k.modified = false;
    Wiederherstellen(k);
    EXPECT_TRUE(k.modified);
    k.modified = false;
    Wiederherstellen(k);
    EXPECT_FALSE(k.modified);
}

TEST_F(KennlinieTest, Marking) {
    Markierung m;
    MarkierenZiehen(m, 50); // not armed: ignored
    EXPECT_FALSE(m.sichtbar);
    // MarkierenKlick arms the mark; the drags after it are rounded to whole codes, so 100.4
    // becomes 100.
    MarkierenKlick(m);
    MarkierenZiehen(m, 100.4);
    MarkierenZiehen(m, 150);
    EXPECT_EQ(m.start, 100);
    EXPECT_EQ(m.ende, 150);
    MarkierenLoslassen(m, 40.6); // left of the start: swapped
    // 40.6 rounds to 41 and becomes the start, while the old start, 100, becomes the end.
    EXPECT_EQ(m.start, 41);
    EXPECT_EQ(m.ende, 100);
    // Marks the whole input range, from 0 to 4095.
    AllesMarkieren(m);
    EXPECT_EQ(m.start, 0);
    EXPECT_EQ(m.ende, 4095);
}
