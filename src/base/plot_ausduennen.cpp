/*
 * Thins a line for plotting in one pass. Ausduenner takes points in key order, keeps only the last
 * point left of the view and the first point right of it, and gathers the visible points by pixel
 * column. When the column changes, spalteAbschliessen reduces the gathered points to at most four.
 * ergebnis flushes what is still pending and resets the state, so the object can be used again.
 * Ausduennen feeds it the cut of two vectors.
 */
#include "base/plot_ausduennen.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Example: von 0, bis 10 and spalten 100 give faktor_ 10, so x 2.35 falls into column 23. An empty
// or reversed range, or spalten below 1, gives faktor_ 0 and spalten_ 0, which switches column
// thinning off.
Ausduenner::Ausduenner(double von, double bis, int spalten)
    : von_(von), bis_(bis), faktor_(bis > von && spalten >= 1 ? spalten / (bis - von) : 0.0),
      spalten_(faktor_ > 0.0 ? spalten : 0) {}

void Ausduenner::nehmen(const P &p) {
    z_.x.push_back(p.x);
    z_.y.push_back(p.y);
}

void Ausduenner::punkt(double x, double y) {
    if (danach_)
        return;
    const P p{x, y};
    if (x < von_) {
        davor_ = true;
        letzterDavor_ = p;
        return;
    }
    if (davor_) {
        nehmen(letzterDavor_);
        davor_ = false;
    }
    if (x > bis_) {
        spalteAbschliessen();
        nehmen(p);
        danach_ = true;
        return;
    }
    if (spalten_ == 0) {
        nehmen(p);
        return;
    }
    // An x equal to bis would give exactly spalten_; the min puts it into the last column instead.
    const long c = std::min(static_cast<long>((x - von_) * faktor_), static_cast<long>(spalten_) - 1);
    if (c != spalte_) {
        spalteAbschliessen();
        spalte_ = c;
    }
    if (anzahl_ < 4)
        puffer_[anzahl_] = p;
    if (anzahl_ == 0) {
        erster_ = tief_ = hoch_ = p;
        tiefNr_ = hochNr_ = 0;
    } else {
        // The first of equal extremes, so a flat run keeps its start.
        if (y < tief_.y) {
            tief_ = p;
            tiefNr_ = anzahl_;
        }
        if (y > hoch_.y) {
            hoch_ = p;
            hochNr_ = anzahl_;
        }
    }
    letzter_ = p;
    ++anzahl_;
}

void Ausduenner::spalteAbschliessen() {
    if (anzahl_ <= 4) {
        for (std::size_t i = 0; i < anzahl_; ++i)
            nehmen(puffer_[i]);
    } else {
        // First, lowest, highest, last: each once, in their order.
        const bool tiefZuerst = tiefNr_ <= hochNr_;
        const P &a = tiefZuerst ? tief_ : hoch_;
        const P &b = tiefZuerst ? hoch_ : tief_;
        const std::size_t na = tiefZuerst ? tiefNr_ : hochNr_;
        const std::size_t nb = tiefZuerst ? hochNr_ : tiefNr_;
        const P *folge[] = {&erster_, &a, &b, &letzter_};
        // Comparing neighbouring indices drops a point named twice. With six points, the lowest at
        // 0 and the highest at 5, nr is {0, 0, 5, 5}, and only the first and the last point are
        // kept.
        const std::size_t nr[] = {0, na, nb, anzahl_ - 1};
        for (std::size_t k = 0; k < 4; ++k)
            if (k == 0 || nr[k] != nr[k - 1])
                nehmen(*folge[k]);
    }
    anzahl_ = 0;
}

Linienzug Ausduenner::ergebnis() {
    spalteAbschliessen();
    // A line entirely left of the view still keeps its last point.
    if (davor_) {
        nehmen(letzterDavor_);
        davor_ = false;
    }
    danach_ = false;
    spalte_ = -1;
    Linienzug r;
    std::swap(r, z_);
    return r;
}

Linienzug Ausduennen(const std::vector<double> &x, const std::vector<double> &y, double von, double bis,
                     int spalten) {
    Ausduenner a(von, bis, spalten);
    // Only the cut and its neighbours need to be looked at.
    const std::size_t n = std::min(x.size(), y.size());
    const auto anfang = x.begin();
    const auto ende = x.begin() + static_cast<std::ptrdiff_t>(n);
    // The binary searches need x sorted ascending. i steps back one and the loop runs up to j
    // inclusive, so one point on either side of the range is fed.
    std::size_t i = static_cast<std::size_t>(std::lower_bound(anfang, ende, von) - anfang);
    const std::size_t j = static_cast<std::size_t>(std::upper_bound(anfang, ende, bis) - anfang);
    i = i > 0 ? i - 1 : 0;
    for (; i < std::min(j + 1, n); ++i)
        a.punkt(x[i], y[i]);
    return a.ergebnis();
}

} // namespace ui
