// The mark and the clipboard: marking by dragging, copy, cut, paste and
// delete of the marked points.

#include "curves/kurven_edit.h"

#include <algorithm>
#include <new>

namespace curves {

// ---- 8.-13. Mark and clipboard ---------------------------------------------

void MarkierenZiehen(Kurvensatz &ks, double x, bool erstesEreignis) {
    Markierung &m = ks.markierung;
    if (erstesEreignis) {
        m.start = Naechst(x);
        m.aktiv = true;
    }
    m.ende = Naechst(x);
}

void MarkierenLoslassen(Kurvensatz &ks, double x) {
    Markierung &m = ks.markierung;
    if (m.start > x) {
        m.ende = m.start;
        m.start = Naechst(x);
    } else {
        m.ende = Naechst(x);
    }
}

void AllesMarkieren(Kurvensatz &ks) {
    ks.markierung = {0.0, Kurvendauer(ks.kurve()), true};
}

void MarkierungAufheben(Kurvensatz &ks) { ks.markierung = Markierung{}; }

std::pair<int, int> MarkiertePunkte(const Kurvensatz &ks) {
    const Kurve &k = ks.kurve();
    int a = SegmentIndex(k, ks.markierung.start);
    if (ks.markierung.start != Startzeit(k, a)) {
        ++a;
    }
    const int z = SegmentIndex(k, ks.markierung.ende);
    return {a, std::max(a, z)};
}

int Kopieren(Kurvensatz &ks) {
    if (!ks.markierung.aktiv) {
        return 0;
    }
    const auto [a, z] = MarkiertePunkte(ks);
    const Punkte &p = ks.kurve().punkte;
    try {
        ks.zwischenspeicher.assign(p.begin() + a, p.begin() + z);
    } catch (const std::bad_alloc &) {
        return kFehlerKopieren;
    }
    return 0;
}

namespace {
// Removes the covered points; the last point is never covered, so the curve
// keeps at least one point.
void MarkierteEntfernen(Kurvensatz &ks) {
    const auto [a, z] = MarkiertePunkte(ks);
    Punkte &p = ks.kurve().punkte;
    p.erase(p.begin() + a, p.begin() + z);
}
} // namespace

int MarkiertLoeschen(Kurvensatz &ks) {
    if (!ks.markierung.aktiv) {
        return 0;
    }
    ZustandSichern(ks);
    MarkierteEntfernen(ks);
    MarkierungAufheben(ks);
    return 0;
}

int Ausschneiden(Kurvensatz &ks) {
    // A copy that failed must not be followed by the delete: the cut points
    // would be lost.
    if (const int fehler = Kopieren(ks); fehler != 0) {
        return fehler;
    }
    return MarkiertLoeschen(ks);
}

int Einfuegen(Kurvensatz &ks) {
    if (!ks.markierung.aktiv) {
        return 0;
    }
    Kurve &k = ks.kurve();
    const int a = SegmentIndex(k, ks.markierung.start);
    Punkte &clip = ks.zwischenspeicher;
    // Room for the whole clipboard before the marked points go: a paste that
    // cannot grow the curve must not have deleted them already.
    if (!Reservieren(k.punkte, clip.size())) {
        return kFehlerEinfuegen;
    }
    ZustandSichern(ks);
    MarkierteEntfernen(ks);
    const int einfuege = std::min(a, LetzterIndex(k));
    if (!clip.empty()) {
        // The block starts at the time and value of the point it goes in front of.
        clip.front().y = k.punkte[static_cast<size_t>(einfuege)].y;
    }
    k.punkte.insert(k.punkte.begin() + einfuege, clip.begin(), clip.end());
    const double hinter = Startzeit(k, einfuege + static_cast<int>(clip.size())) + 0.05;
    ks.markierung.start = hinter;
    ks.markierung.ende = hinter;
    return 0;
}

} // namespace curves
