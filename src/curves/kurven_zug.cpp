#include "curves/kurven_zug.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <type_traits>
#include <utility>

namespace curves {

namespace {

// Positions of the first extreme of every run of 2^k points, per k: the
// first extreme of any stretch is then the better of two looks.
using Extremtabelle = std::vector<std::vector<std::uint32_t>>;

// besser(a, b): value a beats value b; equal values keep the earlier place.
template <class Besser> Extremtabelle extremtabelle(const std::vector<double> &w, Besser besser) {
    Extremtabelle t;
    const std::size_t n = w.size();
    std::vector<std::uint32_t> stufe(n);
    std::iota(stufe.begin(), stufe.end(), std::uint32_t{0});
    t.push_back(std::move(stufe));
    for (std::size_t breite = 2; breite <= n; breite *= 2) {
        const std::vector<std::uint32_t> &vorige = t.back();
        std::vector<std::uint32_t> e(n - breite + 1);
        for (std::size_t i = 0; i < e.size(); ++i) {
            const std::uint32_t a = vorige[i], b = vorige[i + breite / 2];
            e[i] = besser(w[b], w[a]) ? b : a;
        }
        t.push_back(std::move(e));
    }
    return t;
}

// The first extreme of w[i..j-1], i < j.
template <class Besser>
std::size_t extremVon(const Extremtabelle &t, const std::vector<double> &w, Besser besser, std::size_t i,
                      std::size_t j) {
    const int k = std::bit_width(j - i) - 1;
    const std::uint32_t a = t[static_cast<std::size_t>(k)][i];
    const std::uint32_t b = t[static_cast<std::size_t>(k)][j - (std::size_t{1} << k)];
    return besser(w[b], w[a]) ? b : a;
}

constexpr auto kTiefer = [](double a, double b) { return a < b; };
constexpr auto kHoeher = [](double a, double b) { return a > b; };

// Points of a line in the order a thinner takes them, keys not decreasing,
// with the first lowest and highest of any stretch at hand.
struct Folge {
    std::vector<double> x, y;
    Extremtabelle tief, hoch;

    void punkt(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
    void tabellenBauen() {
        tief = extremtabelle(y, kTiefer);
        hoch = extremtabelle(y, kHoeher);
    }
    ui::Ausduenner::P an(std::size_t i) const { return {x[i], y[i]}; }
};

double msProStufe(const Bildbereich &b) { return b.spalten > 0 ? (b.bis - b.von) / (2.0 * b.spalten) : 0.0; }

int yNach(const Kurve &k, int i) {
    return i == LetzterIndex(k) ? k.punkte[0].y : k.punkte[static_cast<std::size_t>(i) + 1].y;
}

// The value a step st units into a segment of n units from y to yNach takes.
double stufenwert(int y, int yNach, double st, double n) { return std::floor(y + (yNach - y) * st / n + 0.5); }

// Whether a segment has steps.
bool getaktet(const Kurvenpunkt &pk) { return ZeitbasisEinheit(pk.zeitbasis) > 0.0; }

} // namespace

// What a column walk over one curve needs: the corners (point i at its start
// time), the steps as a walk hands them on where every segment of several
// units lies within half a column (its start and its end), where each
// segment's steps begin there, and the widths of the segments of several
// units, to find those that are wider.
struct Startzeiten::Spalten {
    Folge ecken;
    Folge stufen;
    std::vector<std::size_t> stufenAb;
    std::vector<double> breite;
    Extremtabelle breiteste;

    // The first segment of i..ende-1 wider than `schwelle`, or ende.
    int naechsterBreiter(int i, int ende, double schwelle) const {
        while (i < ende) {
            const auto u = static_cast<std::size_t>(i);
            int k = std::bit_width(static_cast<std::size_t>(ende - i)) - 1;
            while (k >= 0 && breite[breiteste[static_cast<std::size_t>(k)][u]] > schwelle)
                --k;
            if (k < 0)
                return i;
            i += 1 << k;
        }
        return ende;
    }
};

Startzeiten::Startzeiten(const Punkte &punkte) : t_(punkte.size() + 1) {
    double t = 0.0;
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        t_[i] = t;
        t = t + punkte[i].laenge * ZeitbasisEinheit(punkte[i].zeitbasis);
    }
    t_.back() = t;
}

const Startzeiten::Spalten &Startzeiten::spalten(const Kurve &k) const {
    if (spalten_)
        return *spalten_;
    auto s = std::make_shared<Spalten>();
    const int letzter = LetzterIndex(k);
    const auto anzahl = static_cast<std::size_t>(letzter) + 1;
    s->ecken.x.assign(t_.begin(), t_.begin() + static_cast<std::ptrdiff_t>(anzahl));
    s->ecken.y.reserve(anzahl);
    for (const Kurvenpunkt &pk : k.punkte)
        s->ecken.y.push_back(pk.y);
    // The closing segment is drawn apart and never part of a run.
    s->stufenAb.resize(anzahl);
    s->breite.assign(anzahl, 0.0);
    for (int i = 0; i < letzter; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const Kurvenpunkt &pk = k.punkte[u];
        s->stufenAb[u] = s->stufen.x.size();
        if (!getaktet(pk))
            continue;
        const double t0 = t_[u], t1 = t_[u + 1];
        if (pk.laenge == 1) {
            // A walk hands the start on again after a segment without steps.
            if (i == 0 || !getaktet(k.punkte[u - 1]))
                s->stufen.punkt(t0, pk.y);
        } else {
            s->stufen.punkt(t0, stufenwert(pk.y, yNach(k, i), 0.0, pk.laenge));
            s->breite[u] = pk.laenge < 1 ? std::numeric_limits<double>::infinity() : t1 - t0;
        }
        s->stufen.punkt(t1, yNach(k, i));
    }
    s->stufenAb[static_cast<std::size_t>(letzter)] = s->stufen.x.size();
    s->ecken.tabellenBauen();
    s->stufen.tabellenBauen();
    s->breiteste = extremtabelle(s->breite, kHoeher);
    spalten_ = std::move(s);
    return *spalten_;
}

// ---- The kept start times ----------------------------------------------------------

std::uint64_t gDurchgang = 0;

namespace {

// The whole curve is compared in every drawing pass, so bytewise. Points
// of equal fields compare unequal only where their padding differs, which
// costs a rebuild and never misses a change.
bool gleichePunkte(const Punkte &a, const Punkte &b) {
    static_assert(std::is_trivially_copyable_v<Kurvenpunkt>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Kurvenpunkt)) == 0);
}

} // namespace

const Zeiten &zeitenVon(int index) {
    static std::array<Zeiten, kAnzahlKurven> cache;
    static std::uint64_t zaehler = 0;
    const Kurve &k = gKurvensatz.kurven[static_cast<size_t>(index)];
    Zeiten &z = cache[static_cast<size_t>(index)];
    if (gDurchgang != 0 && z.geprueft == gDurchgang && z.stand != 0)
        return z;
    z.geprueft = gDurchgang;
    if (z.stand == 0 || !gleichePunkte(z.punkte, k.punkte)) {
        z.punkte = k.punkte;
        z.start = Startzeiten(k.punkte);
        z.speicherbedarf = Speicherbedarf(k);
        z.stand = ++zaehler;
    }
    return z;
}

double speicherbelegung() {
    int bytes = 0;
    for (int i = 0; i < kAnzahlKurven; ++i)
        bytes += zeitenVon(i).speicherbedarf;
    return SpeicherbelegungInProzent(bytes);
}

// ---- The walks -------------------------------------------------------------------

namespace {

// The thinners of one Zug.
struct Duenner {
    ui::Ausduenner l, s, le, se, p;
    explicit Duenner(const Bildbereich &b)
        : l(b.von, b.bis, b.spalten), s(b.von, b.bis, b.spalten), le(b.von, b.bis, b.spalten),
          se(b.von, b.bis, b.spalten), p(b.von, b.bis, b.spalten / kMarkerBreite) {}
    Zug ergebnis() { return {l.ergebnis(), s.ergebnis(), le.ergebnis(), se.ergebnis(), p.ergebnis()}; }
};

// The first segment that ends at or after b.von.
int ersterSichtbarer(const Startzeiten &start, const Bildbereich &b) {
    return static_cast<int>(std::lower_bound(start.begin() + 1, start.end(), b.von) - start.begin()) - 1;
}

// The steps of segment i; `anfang`: the step's start was not handed on yet.
void stufenVon(ui::Ausduenner &sz, const Kurve &k, const Startzeiten &start, int i, const Bildbereich &b,
               bool anfang) {
    const auto u = static_cast<std::size_t>(i);
    const Kurvenpunkt &pk = k.punkte[u];
    const double einheit = ZeitbasisEinheit(pk.zeitbasis);
    if (!(einheit > 0.0))
        return;
    const double t0 = start[u];
    const double t1 = start[u + 1];
    const int y1 = yNach(k, i);
    if (pk.laenge == 1) {
        // One unit: its step is the line's two ends.
        if (anfang)
            sz.punkt(t0, pk.y);
        sz.punkt(t1, y1);
        return;
    }
    const double n = pk.laenge;
    const double weite = std::max(1.0, std::ceil(msProStufe(b) / einheit));
    const double kVon = std::floor(std::clamp((b.von - t0) / einheit, 0.0, n - 1) / weite) * weite;
    const double kBis = std::clamp(std::ceil((b.bis - t0) / einheit), 0.0, n - 1);
    for (double st = kVon; st <= kBis; st += weite)
        sz.punkt(t0 + st * einheit, stufenwert(pk.y, y1, st, n));
    sz.punkt(t1, y1);
}

// Hands points a..b-1 of f to d as handing them one by one would, but a
// crowded pixel column as one run.
void spaltenweise(ui::Ausduenner &d, const Folge &f, std::size_t a, std::size_t b, const Bildbereich &bild) {
    if (a >= b)
        return;
    const auto x0 = f.x.begin();
    // Of the points left of the view only the last counts.
    auto i = static_cast<std::size_t>(std::lower_bound(x0 + static_cast<std::ptrdiff_t>(a),
                                                       x0 + static_cast<std::ptrdiff_t>(b), bild.von) -
                                      x0);
    if (i > a)
        d.punkt(f.x[i - 1], f.y[i - 1]);
    const auto ende = static_cast<std::size_t>(
        std::upper_bound(x0 + static_cast<std::ptrdiff_t>(i), x0 + static_cast<std::ptrdiff_t>(b), bild.bis) - x0);
    while (i < ende) {
        const long c = d.spalte(f.x[i]);
        auto inSpalte = [&](double x) { return d.spalte(x) <= c; };
        // The column's end: in steps that double, then halving.
        std::size_t sicher = i + 1, probe = i + 1, schritt = 1;
        while (probe < ende && inSpalte(f.x[probe])) {
            sicher = probe + 1;
            probe = sicher + schritt;
            schritt *= 2;
        }
        probe = std::min(probe, ende);
        const auto j = static_cast<std::size_t>(std::partition_point(x0 + static_cast<std::ptrdiff_t>(sicher),
                                                                     x0 + static_cast<std::ptrdiff_t>(probe),
                                                                     inSpalte) -
                                                x0);
        if (j - i <= 4) {
            for (std::size_t q = i; q < j; ++q)
                d.punkt(f.x[q], f.y[q]);
        } else {
            const std::size_t t = extremVon(f.tief, f.y, kTiefer, i, j);
            const std::size_t h = extremVon(f.hoch, f.y, kHoeher, i, j);
            d.lauf({j - i, f.an(i), f.an(t), f.an(h), f.an(j - 1), t - i, h - i});
        }
        i = j;
    }
    // Of those right of it only the first.
    if (ende < b)
        d.punkt(f.x[ende], f.y[ende]);
}

} // namespace

Zug zugAbgehen(const Kurve &k, const Startzeiten &start, const Bildbereich &b, bool stufen) {
    Duenner d(b);
    const int letzter = LetzterIndex(k);
    bool angefangen = false; // a visible segment was handed on
    bool stufeOffen = false; // ... and its steps end where the next begins
    for (int i = ersterSichtbarer(start, b); i <= letzter && start[static_cast<size_t>(i)] <= b.bis; ++i) {
        const Kurvenpunkt &pk = k.punkte[static_cast<size_t>(i)];
        const double t0 = start[static_cast<size_t>(i)];
        const double t1 = start[static_cast<size_t>(i) + 1];
        if (t1 >= b.von) {
            const bool schluss = i == letzter;
            // A segment starts where the one before it ended: that point
            // was handed on already (the closing segment has thinners of its
            // own and takes it again).
            const bool weiter = !schluss && angefangen;
            angefangen = true;
            ui::Ausduenner &lz = schluss ? d.le : d.l;
            if (!weiter)
                lz.punkt(t0, pk.y);
            lz.punkt(t1, yNach(k, i));
            d.p.punkt(t0, pk.y);
            if (stufen)
                stufenVon(schluss ? d.se : d.s, k, start, i, b, !weiter || !stufeOffen);
            stufeOffen = stufen && getaktet(pk);
        }
    }
    return d.ergebnis();
}

// The same points as zugAbgehen. The corners go to the line and point
// thinners column by column. The steps too, but for the first visible
// segment, the closing one and those of several units wider than a quarter
// column (there are no more of them than columns): their steps depend on the
// view and are handed on as the walk does.
Zug zugNachSpalten(const Kurve &k, const Startzeiten &start, const Bildbereich &b, bool stufen) {
    if (b.spalten < kMarkerBreite || !(b.bis > b.von))
        return zugAbgehen(k, start, b, stufen);
    const int letzter = LetzterIndex(k);
    const int erster = ersterSichtbarer(start, b);
    // The last segment that starts at or before b.bis.
    const int letzterSichtbarer =
        std::min(letzter, static_cast<int>(std::upper_bound(start.begin(), start.end(), b.bis) - start.begin()) - 1);
    if (erster > letzterSichtbarer)
        return zugAbgehen(k, start, b, stufen);
    const Startzeiten::Spalten &sp = start.spalten(k);
    Duenner d(b);
    const auto von = static_cast<std::size_t>(erster);
    const auto bis = static_cast<std::size_t>(letzterSichtbarer);
    // The last visible segment before the closing one.
    const int innen = std::min(letzterSichtbarer, letzter - 1);
    if (erster <= innen)
        spaltenweise(d.l, sp.ecken, von, static_cast<std::size_t>(innen) + 2, b);
    spaltenweise(d.p, sp.ecken, von, bis + 1, b);
    const bool schluss = letzterSichtbarer == letzter;
    if (schluss) {
        d.le.punkt(start[bis], k.punkte[bis].y);
        d.le.punkt(start[bis + 1], yNach(k, letzter));
    }
    if (stufen) {
        if (erster <= innen) {
            stufenVon(d.s, k, start, erster, b, true);
            const double schwelle = msProStufe(b) / 2.0;
            for (int i = erster + 1; i <= innen;) {
                const int w = sp.naechsterBreiter(i, innen + 1, schwelle);
                spaltenweise(d.s, sp.stufen, sp.stufenAb[static_cast<std::size_t>(i)],
                             sp.stufenAb[static_cast<std::size_t>(w)], b);
                if (w > innen)
                    break;
                stufenVon(d.s, k, start, w, b, !getaktet(k.punkte[static_cast<std::size_t>(w) - 1]));
                i = w + 1;
            }
        }
        if (schluss)
            stufenVon(d.se, k, start, letzter, b, true);
    }
    return d.ergebnis();
}

Zug zugBerechnen(const Kurve &k, const Startzeiten &start, const Bildbereich &b, bool stufen) {
    // Only where the visible segments far outnumber the columns do the
    // tables pay for themselves.
    const int erster = ersterSichtbarer(start, b);
    const auto letzter = std::upper_bound(start.begin(), start.end(), b.bis) - start.begin();
    if (letzter - erster > 4L * b.spalten)
        return zugNachSpalten(k, start, b, stufen);
    return zugAbgehen(k, start, b, stufen);
}

} // namespace curves
