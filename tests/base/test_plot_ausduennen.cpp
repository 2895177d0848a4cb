// Thinning a plot line to what its pixel columns show: the visible cut with
// its neighbours, and per crowded column its first, lowest, highest and last
// point.

#include "base/plot_ausduennen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Punkte = std::vector<std::pair<double, double>>;

Punkte ausduennen(const Punkte &p, double von, double bis, int spalten) {
    std::vector<double> x, y;
    for (auto [px, py] : p) {
        x.push_back(px);
        y.push_back(py);
    }
    const ui::Linienzug z = ui::Ausduennen(x, y, von, bis, spalten);
    Punkte r;
    for (std::size_t i = 0; i < z.size(); ++i)
        r.emplace_back(z.x[i], z.y[i]);
    return r;
}

// x = 0..n-1, y = 100 everywhere except the spikes given.
Punkte lauf(int n, const std::vector<std::pair<int, double>> &spitzen = {}) {
    Punkte p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(i, 100.0);
    for (auto [i, y] : spitzen)
        p[static_cast<std::size_t>(i)].second = y;
    return p;
}

bool enthaelt(const Punkte &p, std::pair<double, double> q) {
    return std::find(p.begin(), p.end(), q) != p.end();
}

TEST(PlotAusduennen, Cases) {
    struct Fall {
        const char *name;
        Punkte ein;
        double von, bis;
        int spalten;
        Punkte aus;
    };
    const Fall faelle[] = {
        {"few points stay as they are", {{0, 1}, {5, 2}, {9, 3}}, 0, 9, 10, {{0, 1}, {5, 2}, {9, 3}}},
        {"the neighbours just outside the view are kept",
         {{0, 1}, {10, 2}, {20, 3}, {30, 4}, {40, 5}},
         15, 25, 10, {{10, 2}, {20, 3}, {30, 4}}},
        {"a view between two points keeps both", {{0, 1}, {100, 2}}, 40, 60, 10, {{0, 1}, {100, 2}}},
        {"a view right of the end keeps the last point", {{0, 1}, {10, 2}}, 20, 30, 10, {{10, 2}}},
        {"a column keeps first, lowest, highest, last in order",
         {{0, 5}, {0.1, 9}, {0.2, 1}, {0.3, 7}, {0.4, 3}, {0.5, 6}},
         0, 1, 1, {{0, 5}, {0.1, 9}, {0.2, 1}, {0.5, 6}}},
        {"a first point that is the lowest is taken once",
         {{0, 0}, {0.1, 2}, {0.2, 9}, {0.3, 2}, {0.4, 2}, {0.5, 4}},
         0, 1, 1, {{0, 0}, {0.2, 9}, {0.5, 4}}},
        {"no columns: only the visible cut", lauf(6), 1, 3, 0, {{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 100}}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ausduennen(f.ein, f.von, f.bis, f.spalten), f.aus) << f.name;
}

TEST(PlotAusduennen, ALongRunShrinksToTheColumnsAndKeepsItsPeaksAndEnds) {
    // 100 000 points over 100 columns, two single-point spikes in the middle
    // of the run, the view cut inside the data.
    const Punkte p = lauf(100000, {{43210, 4095.0}, {77777, 0.0}});
    const Punkte r = ausduennen(p, 1000.5, 90000.5, 100);
    EXPECT_LE(r.size(), 4u * 100 + 2);
    EXPECT_TRUE(enthaelt(r, {43210, 4095.0}));
    EXPECT_TRUE(enthaelt(r, {77777, 0.0}));
    // The line reaches both edges: one point on either side of the view.
    EXPECT_EQ(r.front(), (std::pair<double, double>{1000, 100}));
    EXPECT_EQ(r.back(), (std::pair<double, double>{90001, 100}));
    EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
}

TEST(PlotAusduennen, EqualKeysOfAVerticalJumpStayInTheirOrder) {
    // Steps and segment ends repeat a key with the value before and after it.
    Punkte p;
    for (int i = 0; i < 1000; ++i) {
        p.emplace_back(i, i % 2 ? 0.0 : 50.0);
        p.emplace_back(i + 1, i % 2 ? 0.0 : 50.0);
    }
    const Punkte r = ausduennen(p, 0, 1000, 10);
    EXPECT_LE(r.size(), 4u * 10 + 2);
    EXPECT_EQ(r.back(), p.back());
    EXPECT_TRUE(std::is_sorted(r.begin(), r.end(), [](auto &a, auto &b) { return a.first < b.first; }));
    // Every column still spans 0..50.
    for (int c = 0; c < 10; ++c) {
        double tief = 1e9, hoch = -1e9;
        for (auto [x, y] : r)
            if (x >= 100 * c && x < 100 * (c + 1)) {
                tief = std::min(tief, y);
                hoch = std::max(hoch, y);
            }
        EXPECT_EQ(tief, 0.0) << c;
        EXPECT_EQ(hoch, 50.0) << c;
    }
}

} // namespace
