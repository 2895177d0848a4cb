// The curve editor's column walk against its segment walk: for any curve,
// view and width both must hand the plot exactly the same points.

#include "curves/kurven_zug.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using curves::Bildbereich;
using curves::Kurve;
using curves::Kurvenpunkt;
using curves::Punkte;
using curves::Startzeiten;
using curves::Zug;

struct Fall {
    std::string name;
    Punkte punkte;
};

// Unit segments of 10 ms up and down across the whole height.
Punkte Saegezahn(int n) {
    Punkte p;
    for (int i = 0; i < n; ++i)
        p.push_back({i % 4096, 1, 1});
    return p;
}

// Random heights, lengths and time bases; `lang`: some segments of many
// units, `ungetaktet`: some with an unknown time base (no duration, no steps).
Punkte Zufall(unsigned saat, int n, bool lang, bool ungetaktet) {
    std::mt19937 g(saat);
    std::uniform_int_distribution<int> y(0, 4095), wuerfel(0, 99), laenge(2, 3000), basis(1, 6);
    Punkte p;
    for (int i = 0; i < n; ++i) {
        Kurvenpunkt pk{y(g), 1, 1};
        const int w = wuerfel(g);
        if (lang && w < 3)
            pk.laenge = laenge(g);
        if (lang && w >= 3 && w < 6)
            pk.laenge = 2;
        if (w >= 6 && w < 9)
            pk.zeitbasis = static_cast<std::uint8_t>(basis(g));
        if (ungetaktet && w >= 95)
            pk.zeitbasis = 0;
        // Runs of equal heights: the first of equal extremes is kept.
        if (w >= 80 && w < 90 && !p.empty())
            pk.y = p.back().y;
        p.push_back(pk);
    }
    return p;
}

// Dense stretches and long segments with steps of their own in between:
// a ramp of 4000 units, a fall of 60 units of one second, 3 units.
Punkte Gemischt() {
    Punkte p;
    for (int block = 0; block < 4; ++block) {
        for (int i = 0; i < 3000; ++i)
            p.push_back({(i * 37 + block * 500) % 4096, 1, 1});
        p.push_back({0, 4000, 1});
        p.push_back({4095, 60, 3});
        p.push_back({2000, 3, 2});
        p.push_back({2000, 1, 0});
        p.push_back({100, 1, 1});
    }
    return p;
}

std::vector<Fall> Faelle() {
    std::vector<Fall> f{{"ein Punkt", Punkte{{1234, 1, 1}}},
                        {"Saegezahn", Saegezahn(16357)},
                        {"flach", Punkte(5000, Kurvenpunkt{700, 1, 1})},
                        {"gemischt", Gemischt()}};
    for (unsigned saat = 1; saat <= 3; ++saat) {
        f.push_back({"zufaellig kurz " + std::to_string(saat), Zufall(saat, 12000, false, false)});
        f.push_back({"zufaellig lang " + std::to_string(saat), Zufall(saat + 10, 12000, true, false)});
        f.push_back({"zufaellig ungetaktet " + std::to_string(saat), Zufall(saat + 20, 8000, true, true)});
    }
    return f;
}

void ErwarteGleich(const ui::Linienzug &a, const ui::Linienzug &b, const std::string &was) {
    ASSERT_EQ(a.size(), b.size()) << was;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a.x[i], b.x[i]) << was << " point " << i;
        ASSERT_EQ(a.y[i], b.y[i]) << was << " point " << i;
    }
}

TEST(KurvenZug, ColumnWalkHandsOnWhatTheSegmentWalkDoes) {
    for (const Fall &f : Faelle()) {
        Kurve k;
        k.punkte = f.punkte;
        const Startzeiten start(k.punkte);
        const double d = start.back();
        // A second view into the first long segment of the mixed curve
        // starts inside its steps.
        const double imLangen = start.size() > 3002 ? start[3000] + 1234.5 : d / 3;
        const std::vector<std::pair<double, double>> sichten{
            {0.0, d},           {0.0, d + 1.0},       {0.1 * d, 0.4 * d},  {imLangen, imLangen + 0.2 * d},
            {0.9 * d, 1.2 * d}, {-50.0, d / 3},       {d / 2, d / 2 + 5},  {start[start.size() / 2], d - 10},
            {d + 5, d + 500},   {-500.0, -10.0}};
        for (const auto &[von, bis] : sichten)
            for (int spalten : {6, 100, 333, 901})
                for (bool stufen : {true, false}) {
                    const Bildbereich b{von, bis, spalten};
                    const Zug a = curves::zugAbgehen(k, start, b, stufen);
                    const Zug c = curves::zugNachSpalten(k, start, b, stufen);
                    const std::string was = f.name + " " + std::to_string(von) + ".." + std::to_string(bis) +
                                            " in " + std::to_string(spalten) + (stufen ? " steps" : " lines");
                    ErwarteGleich(a.l, c.l, was + ": lines");
                    ErwarteGleich(a.s, c.s, was + ": steps");
                    ErwarteGleich(a.le, c.le, was + ": closing line");
                    ErwarteGleich(a.se, c.se, was + ": closing steps");
                    ErwarteGleich(a.p, c.p, was + ": points");
                }
    }
}

// The fixture does crowd the columns: what the plot gets follows the columns.
TEST(KurvenZug, CrowdedViewKeepsAtMostFourPointsAColumn) {
    Kurve k;
    k.punkte = Saegezahn(16357);
    const Startzeiten start(k.punkte);
    const Bildbereich b{0.0, start.back(), 900};
    const Zug z = curves::zugNachSpalten(k, start, b, true);
    EXPECT_LE(z.l.size(), 4u * 900 + 2);
    EXPECT_LE(z.s.size(), 4u * 900 + 2);
    EXPECT_LE(z.p.size(), 4u * (900 / curves::kMarkerBreite) + 2);
    // Each column reaches from the bottom to the top of the saw.
    EXPECT_EQ(*std::min_element(z.l.y.begin(), z.l.y.end()), 0.0);
    EXPECT_EQ(*std::max_element(z.l.y.begin(), z.l.y.end()), 4095.0);
}

// The kept start times and memory figure follow every change of the points,
// also one that keeps their number.
TEST(KurvenZug, KeptFiguresFollowChangesOfThePoints) {
    curves::Kurvensatz &ks = curves::gKurvensatz;
    ASSERT_EQ(curves::KurvensatzInit(ks), 0);
    ks.kurven[0].punkte = Saegezahn(1000);
    ks.kurven[2].punkte = Punkte{{5, 7, 2}, {9, 3, 1}};
    EXPECT_EQ(curves::speicherbelegung(), curves::Speicherbelegung(ks));
    EXPECT_EQ(curves::zeitenVon(0).start.back(), 10000.0);
    const std::uint64_t stand = curves::zeitenVon(0).stand;

    ks.kurven[0].punkte[500].laenge = 3; // a run broken in two by a record
    EXPECT_EQ(curves::speicherbelegung(), curves::Speicherbelegung(ks));
    EXPECT_EQ(curves::zeitenVon(0).start.back(), 10020.0);
    EXPECT_NE(curves::zeitenVon(0).stand, stand);
    const std::uint64_t geaendert = curves::zeitenVon(0).stand;
    ks.kurven[0].punkte[999].zeitbasis = 2;
    EXPECT_EQ(curves::zeitenVon(0).start.back(), 10110.0);
    EXPECT_NE(curves::zeitenVon(0).stand, geaendert);
    // Unchanged points keep the stamp.
    const std::uint64_t gleich = curves::zeitenVon(0).stand;
    EXPECT_EQ(curves::zeitenVon(0).stand, gleich);
}

} // namespace
