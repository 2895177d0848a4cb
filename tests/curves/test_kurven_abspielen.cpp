// The preview of what the box plays: its values are the simulated box's for
// the same memory image, and the thinned step graph shows in every pixel
// column exactly the range of values the box puts out there.

#include "curves/kurven_abspielen.h"
#include "curves/kurven_image.h"
#include "sim/images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using curves::Kurve;
using curves::Kurvenpunkt;

Kurve zufallskurve(std::mt19937 &rng, int punkte, int zyklen) {
    std::uniform_int_distribution<int> y(0, 4095), laenge(1, 40), basis(1, 3);
    Kurve k;
    k.punkte.clear();
    for (int i = 0; i < punkte; ++i)
        k.punkte.push_back({y(rng), laenge(rng), static_cast<std::uint8_t>(basis(rng))});
    k.zyklen = zyklen;
    k.ruhezustand = y(rng);
    return k;
}

// Every time at which the box's output may change: each step's start.
std::vector<double> stufenstarts(const Kurve &k) {
    const curves::Abspielplan p = curves::AbspielplanVon(k);
    std::vector<double> t;
    for (int z = 0; z < static_cast<int>(p.zyklen); ++z) {
        double s = z * p.zyklusMs;
        for (const Kurvenpunkt &pk : k.punkte) {
            const double e = curves::ZeitbasisEinheit(pk.zeitbasis);
            for (int i = 0; i < pk.laenge; ++i)
                t.push_back(s + i * e);
            s += pk.laenge * e;
        }
    }
    t.push_back(p.endeMs);
    return t;
}

} // namespace

TEST(Abspielen, ValuesAreTheSimulatedBoxsForTheSameImage) {
    std::mt19937 rng(7);
    for (int versuch = 0; versuch < 20; ++versuch) {
        curves::Kurvensatz ks;
        ks.kurven[0] = zufallskurve(rng, 1 + versuch % 7, versuch % 4);
        std::vector<std::uint8_t> bild;
        ASSERT_TRUE(curves::KurvenBildBauen(ks, bild));
        bild.resize(32768, 0);
        sim::CurveImage box;
        ASSERT_EQ(sim::decodeCurves(bild, &box), sim::ImageError::None);
        const Kurve &k = ks.kurven[0];
        const curves::Abspielplan p = curves::AbspielplanVon(k);
        for (double t : stufenstarts(k))
            for (double ms : {t, t + 0.05}) {
                const int imBox = sim::curveValue(box[0], ms);
                const int erwartet = imBox < 0 ? k.ruhezustand : imBox;
                ASSERT_EQ(curves::AbspielWert(k, ms), erwartet) << "try " << versuch << " at " << ms;
            }
        if (!p.endlos) {
            EXPECT_EQ(curves::AbspielWert(k, p.endeMs), k.ruhezustand);
            EXPECT_EQ(curves::AbspielWert(k, p.gesamtMs), k.ruhezustand);
        }
    }
}

TEST(Abspielen, PlanShowsTheCyclesAndTheRestState) {
    Kurve k;
    k.punkte = {{0, 10, 1}, {4095, 10, 1}}; // 10 ms time base: 200 ms a pass
    k.zyklen = 3;
    curves::Abspielplan p = curves::AbspielplanVon(k);
    EXPECT_DOUBLE_EQ(p.zyklusMs, 200.0);
    EXPECT_DOUBLE_EQ(p.endeMs, 600.0);
    EXPECT_DOUBLE_EQ(p.gesamtMs, 660.0);
    k.zyklen = 0;
    p = curves::AbspielplanVon(k);
    EXPECT_TRUE(p.endlos);
    EXPECT_DOUBLE_EQ(p.endeMs, 200.0 * curves::kVorschauEndlosZyklen);
    EXPECT_DOUBLE_EQ(p.gesamtMs, p.endeMs);
}

// Per pixel column: the lowest and highest value the box puts out there
// (the value held when the column begins and every step starting in it),
// against the same read off the thinned step graph.
TEST(Abspielen, ThinnedGraphShowsEachColumnsRangeOfValues) {
    std::mt19937 rng(11);
    for (int versuch = 0; versuch < 30; ++versuch) {
        const Kurve k = zufallskurve(rng, 1 + versuch % 9, 1 + versuch % 5);
        const curves::Abspielplan p = curves::AbspielplanVon(k);
        const std::vector<double> starts = stufenstarts(k);
        // Every third try with passes narrower than a column.
        const int spalten = versuch % 3 == 2 ? 2 + versuch / 3 : 10 + versuch * 13;
        // Whole, and a part from a tenth to the middle.
        for (auto [von, bis] : {std::pair{0.0, p.gesamtMs}, std::pair{p.gesamtMs / 10, p.gesamtMs / 2}}) {
            const ui::Linienzug z = curves::AbspielVerlauf(k, von, bis, spalten);
            ASSERT_TRUE(std::is_sorted(z.x.begin(), z.x.end()));
            const double breite = (bis - von) / spalten;
            for (int c = 0; c < spalten; ++c) {
                const double c0 = von + c * breite, c1 = c0 + breite;
                int tief = curves::AbspielWert(k, c0), hoch = tief;
                for (double t : starts)
                    if (t > c0 && t < c1) {
                        tief = std::min(tief, curves::AbspielWert(k, t));
                        hoch = std::max(hoch, curves::AbspielWert(k, t));
                    }
                // The graph: the last point at or before c0, and the points inside.
                int gTief = 99999, gHoch = -1;
                for (std::size_t i = 0; i < z.size(); ++i) {
                    const bool davor = z.x[i] <= c0 && (i + 1 == z.size() || z.x[i + 1] > c0);
                    if (davor || (z.x[i] > c0 && z.x[i] < c1)) {
                        gTief = std::min(gTief, static_cast<int>(z.y[i]));
                        gHoch = std::max(gHoch, static_cast<int>(z.y[i]));
                    }
                }
                ASSERT_EQ(gTief, tief) << "try " << versuch << " column " << c << " of " << spalten;
                ASSERT_EQ(gHoch, hoch) << "try " << versuch << " column " << c << " of " << spalten;
            }
        }
    }
}

TEST(Abspielen, ManyShortPassesCostTheColumnsNotThePasses) {
    Kurve k;
    k.punkte = {{100, 1, 6}, {3000, 1, 6}, {50, 1, 6}};
    k.zyklen = 2'000'000'000;
    k.ruhezustand = 2000;
    const curves::Abspielplan p = curves::AbspielplanVon(k);
    const ui::Linienzug z = curves::AbspielVerlauf(k, 0, p.gesamtMs, 800);
    EXPECT_LE(z.size(), 4u * 800 + 4);
    EXPECT_EQ(*std::min_element(z.y.begin(), z.y.end()), 50);
    EXPECT_EQ(*std::max_element(z.y.begin(), z.y.end()), 3000);
    EXPECT_EQ(z.y.back(), k.ruhezustand);
}
