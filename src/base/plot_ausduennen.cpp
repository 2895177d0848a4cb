#include "base/plot_ausduennen.h"

#include <algorithm>
#include <cmath>

namespace ui {

Ausduenner::Ausduenner(double von, double bis, int spalten)
    : von_(von), bis_(bis), faktor_(bis > von && spalten >= 1 ? spalten / (bis - von) : 0.0),
      spalten_(faktor_ > 0.0 ? spalten : 0) {}

void Ausduenner::nehmen(const P &p) {
    z_.x.push_back(p.x);
    z_.y.push_back(p.y);
}

long Ausduenner::spalte(double x) const {
    if (spalten_ == 0)
        return -1;
    return std::min(static_cast<long>((x - von_) * faktor_), static_cast<long>(spalten_) - 1);
}

// Takes care of the view's edges; true when p falls into a pixel column,
// which is then the one being gathered.
bool Ausduenner::spalteWaehlen(const P &p) {
    if (danach_)
        return false;
    if (p.x < von_) {
        davor_ = true;
        letzterDavor_ = p;
        return false;
    }
    if (davor_) {
        nehmen(letzterDavor_);
        davor_ = false;
    }
    if (p.x > bis_) {
        spalteAbschliessen();
        nehmen(p);
        danach_ = true;
        return false;
    }
    if (spalten_ == 0) {
        nehmen(p);
        return false;
    }
    const long c = spalte(p.x);
    if (c != spalte_) {
        spalteAbschliessen();
        spalte_ = c;
    }
    return true;
}

void Ausduenner::aufnehmen(const Lauf &l) {
    if (anzahl_ == 0) {
        erster_ = l.erster;
        tief_ = l.tief;
        hoch_ = l.hoch;
        tiefNr_ = l.tiefNr;
        hochNr_ = l.hochNr;
    } else {
        // The first of equal extremes, so a flat run keeps its start.
        if (l.tief.y < tief_.y) {
            tief_ = l.tief;
            tiefNr_ = anzahl_ + l.tiefNr;
        }
        if (l.hoch.y > hoch_.y) {
            hoch_ = l.hoch;
            hochNr_ = anzahl_ + l.hochNr;
        }
    }
    letzter_ = l.letzter;
    anzahl_ += l.anzahl;
}

void Ausduenner::punkt(double x, double y) {
    const P p{x, y};
    if (!spalteWaehlen(p))
        return;
    if (anzahl_ < 4)
        puffer_[anzahl_] = p;
    aufnehmen({1, p, p, p, p, 0, 0});
}

// More than four points leave the column with its first, lowest, highest
// and last point only, so the buffer is not needed.
void Ausduenner::lauf(const Lauf &l) {
    if (spalteWaehlen(l.erster))
        aufnehmen(l);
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
    std::size_t i = static_cast<std::size_t>(std::lower_bound(anfang, ende, von) - anfang);
    const std::size_t j = static_cast<std::size_t>(std::upper_bound(anfang, ende, bis) - anfang);
    i = i > 0 ? i - 1 : 0;
    for (; i < std::min(j + 1, n); ++i)
        a.punkt(x[i], y[i]);
    return a.ergebnis();
}

} // namespace ui
