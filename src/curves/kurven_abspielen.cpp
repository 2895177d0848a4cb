#include "curves/kurven_abspielen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace curves {

namespace {

// The code of step s of a segment from y to yNach in n units, as the box
// computes it.
int stufenwert(int y, int yNach, double n, double s) {
    return static_cast<int>(std::floor(y + (yNach - y) * s / n + 0.5));
}

int nachfolger(const Kurve &k, std::size_t i) {
    return k.punkte[(i + 1) % k.punkte.size()].y;
}

std::vector<double> startzeiten(const Kurve &k) {
    std::vector<double> t(k.punkte.size() + 1, 0.0);
    for (std::size_t i = 0; i < k.punkte.size(); ++i)
        t[i + 1] = t[i] + k.punkte[i].laenge * ZeitbasisEinheit(k.punkte[i].zeitbasis);
    return t;
}

} // namespace

Abspielplan AbspielplanVon(const Kurve &k) {
    Abspielplan p;
    p.zyklusMs = Kurvendauer(k);
    p.endlos = k.zyklen == 0;
    p.zyklen = p.endlos ? kVorschauEndlosZyklen : std::max<double>(0, k.zyklen);
    p.endeMs = p.zyklusMs * p.zyklen;
    // A tenth of the passes (at least a millisecond) shows where the output rests.
    p.gesamtMs = p.endlos ? p.endeMs : p.endeMs + std::max(1.0, p.endeMs / 10.0);
    return p;
}

int AbspielWert(const Kurve &k, double ms) {
    const Abspielplan p = AbspielplanVon(k);
    if (ms < 0.0)
        ms = 0.0;
    if ((!p.endlos && ms >= p.endeMs) || p.zyklusMs <= 0.0)
        return k.ruhezustand;
    const double pos = std::fmod(ms, p.zyklusMs);
    double t = 0.0;
    for (std::size_t i = 0; i < k.punkte.size(); ++i) {
        const Kurvenpunkt &pk = k.punkte[i];
        const double einheit = ZeitbasisEinheit(pk.zeitbasis);
        const double dauer = pk.laenge * einheit;
        if (pos < t + dauer)
            return stufenwert(pk.y, nachfolger(k, i), pk.laenge, std::floor((pos - t) / einheit));
        t += dauer;
    }
    return k.punkte.front().y;
}

namespace {

// The step of a pass that starts at or before pos ms into it (vorher: the
// last one that starts strictly before), as its start and its code.
std::pair<double, int> stufeBei(const Kurve &k, const std::vector<double> &start, double pos, bool vorher) {
    const auto nach = vorher ? std::lower_bound(start.begin(), start.end() - 1, pos)
                             : std::upper_bound(start.begin(), start.end() - 1, pos);
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, nach - start.begin() - 1));
    const Kurvenpunkt &pk = k.punkte[i];
    const double einheit = ZeitbasisEinheit(pk.zeitbasis);
    if (einheit <= 0.0)
        return {start[i], pk.y};
    const double roh = (pos - start[i]) / einheit;
    const double st = std::clamp(vorher ? std::ceil(roh) - 1.0 : std::floor(roh), 0.0, pk.laenge - 1.0);
    return {start[i] + st * einheit, stufenwert(pk.y, nachfolger(k, i), pk.laenge, st)};
}

} // namespace

// What is handed to the thinner is exact per pixel column: each segment's
// values run monotonically from its first step to its last, so a column
// shows the value held where it begins, and the first and last step of
// every segment (part) inside it. Hence per segment: its first and last
// step and the step held at each column border inside it.
ui::Linienzug AbspielVerlauf(const Kurve &k, double von, double bis, int spalten) {
    const Abspielplan p = AbspielplanVon(k);
    ui::Ausduenner a(von, bis, spalten);
    const double breite = spalten > 0 && bis > von ? (bis - von) / spalten : 0.0;
    const double dauer = p.zyklusMs;
    const std::vector<double> start = startzeiten(k);
    // The column borders in (t0, t1), one after the other.
    auto grenzen = [&](double t0, double t1, auto &&tun) {
        if (breite <= 0.0)
            return;
        const double c0 = std::max(0.0, std::ceil((std::max(t0, von) - von) / breite));
        for (double c = c0; c <= spalten; ++c) {
            const double b = von + c * breite;
            if (b >= t1)
                break;
            if (b > t0)
                tun(b);
        }
    };
    if (dauer > 0.0 && p.zyklen > 0.0) {
        const double ersterZyklus = std::max(0.0, std::floor(von / dauer) - 1.0);
        const double letzterZyklus = std::min(p.zyklen - 1.0, std::floor(bis / dauer) + 1.0);
        if (dauer < breite) {
            // Passes narrower than a column: each one's first, lowest and
            // highest value and the value at a border inside it. Where four
            // fit into a column, only every n-th: each column still holds a
            // whole pass, and all values lie between the lowest and highest.
            std::size_t iTief = 0, iHoch = 0;
            for (std::size_t i = 0; i < k.punkte.size(); ++i) {
                if (k.punkte[i].y < k.punkte[iTief].y)
                    iTief = i;
                if (k.punkte[i].y > k.punkte[iHoch].y)
                    iHoch = i;
            }
            const double schritt = dauer * 4.0 < breite ? std::floor(breite / (2.0 * dauer)) : 1.0;
            std::vector<std::pair<double, int>> pz;
            for (double z = ersterZyklus; z <= letzterZyklus; z += schritt) {
                const double t0 = z * dauer;
                pz = {{t0, k.punkte[0].y},
                      {t0 + start[iTief], k.punkte[iTief].y},
                      {t0 + start[iHoch], k.punkte[iHoch].y}};
                if (schritt == 1.0)
                    grenzen(t0, t0 + dauer, [&](double b) {
                        for (bool vorher : {true, false}) {
                            const auto [t, v] = stufeBei(k, start, b - t0, vorher);
                            pz.push_back({t0 + t, v});
                        }
                    });
                std::stable_sort(pz.begin(), pz.end(), [](const auto &l, const auto &r) { return l.first < r.first; });
                for (const auto &[t, v] : pz)
                    a.punkt(t, v);
            }
        } else {
            for (double z = ersterZyklus; z <= letzterZyklus; ++z) {
                const double t0 = z * dauer;
                // The first segment that reaches into the view.
                const auto erstes = std::upper_bound(start.begin(), start.end() - 1, von - t0);
                std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, erstes - start.begin() - 1));
                for (; i < k.punkte.size() && t0 + start[i] <= bis; ++i) {
                    const Kurvenpunkt &pk = k.punkte[i];
                    const double einheit = ZeitbasisEinheit(pk.zeitbasis);
                    const double n = pk.laenge;
                    const int yNach = nachfolger(k, i);
                    const double s0 = t0 + start[i];
                    const double s1 = t0 + start[i + 1];
                    if (einheit <= 0.0)
                        continue;
                    a.punkt(s0, pk.y);
                    double zuletzt = 0.0; // the last step handed on
                    grenzen(s0, s1, [&](double b) {
                        // The last step before the border and the one held at
                        // it: the same one unless a step starts on the border.
                        const double vorher = std::clamp(std::ceil((b - s0) / einheit) - 1.0, 0.0, n - 1);
                        const double dort = std::clamp(std::floor((b - s0) / einheit), 0.0, n - 1);
                        for (double st : {vorher, dort})
                            if (st > zuletzt) {
                                a.punkt(s0 + st * einheit, stufenwert(pk.y, yNach, n, st));
                                zuletzt = st;
                            }
                    });
                    if (n - 1 > zuletzt)
                        a.punkt(s0 + (n - 1) * einheit, stufenwert(pk.y, yNach, n, n - 1));
                }
            }
        }
    }
    if (!p.endlos) {
        a.punkt(p.endeMs, k.ruhezustand);
        a.punkt(p.gesamtMs, k.ruhezustand);
    } else if (dauer > 0.0) {
        // The last shown pass ends where the next would begin.
        a.punkt(p.endeMs, k.punkte[0].y);
    }
    return a.ergebnis();
}

} // namespace curves
