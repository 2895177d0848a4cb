/*
 * Holds the lookups from the six time-base codes to names and milliseconds, the timing values
 * derived from a curve's segments, the byte estimate of the memory image, the per-curve undo ring
 * and the point checks. Durations are always computed on demand by summing `laenge × unit` from
 * point 0, and nothing is cached. The undo functions cooperate through `UndoRing`:
 * `ZustandSichern` copies the current points into the slot at `position`, and `Rueckgaengig` and
 * `Wiederherstellen` swap the current points with a neighbouring slot. Each of the three reports
 * the new availability through the set's callback.
 */
#include "curves/kurven_model.h"

#include "base/dialogs.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace curves {

Kurvensatz gKurvensatz;

namespace {

struct ZeitbasisEintrag {
    std::string_view name;
    double einheitMs;
};

// Entry i belongs to code i + 1, so the order must match the codes: code 3 reads index 2, "1sek",
// 1000 ms.
constexpr std::array<ZeitbasisEintrag, kZeitbasisMax> kZeitbasen{{
    {"10ms", 10.0},
    {"100ms", 100.0},
    {"1sek", 1000.0},
    {"10sek", 10000.0},
    {"1min", 60000.0},
    {"1std", 3600000.0},
}};

// Does nothing while no callback is installed; the counts it reports are those of the current
// curve only.
void MeldeUndoStatus(const Kurvensatz &ks) {
    if (ks.undoStatusGeaendert) {
        ks.undoStatusGeaendert(RueckgaengigMoeglich(ks), WiederherstellenMoeglich(ks));
    }
}

} // namespace

// Any code outside 1..6 gives 0.0, so a point with a broken time base adds 0 ms to every duration.
double ZeitbasisEinheit(int code) {
    return ZeitbasisGueltig(code) ? kZeitbasen[static_cast<size_t>(code - 1)].einheitMs : 0.0;
}

std::string_view ZeitbasisName(int code) {
    return ZeitbasisGueltig(code) ? kZeitbasen[static_cast<size_t>(code - 1)].name : std::string_view{};
}

// Returns index + 1, so "1min" gives 5.
int ZeitbasisCode(std::string_view name) {
    for (size_t i = 0; i < kZeitbasen.size(); ++i) {
        if (kZeitbasen[i].name == name) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The fresh set is built completely before it replaces `ks`, so a failed allocation leaves `ks`
// untouched. The callback is moved over first because it wires the set to the window and must
// survive the reset.
int KurvensatzInit(Kurvensatz &ks) {
    try {
        Kurvensatz frisch;
        frisch.undoStatusGeaendert = std::move(ks.undoStatusGeaendert);
        ks = std::move(frisch);
    } catch (const std::bad_alloc &) {
        return kFehlerModellAnlegen;
    }
    return 0;
}

// Leaves `aktuell`, the mark, the visible range and `geaendert` as they are.
void Neu(Kurvensatz &ks) {
    for (Kurve &k : ks.kurven) {
        k.punkte = EinzelPunkt();
        k.kommentar.clear();
        k.zyklen = 1;
        k.ruhezustand = 0;
    }
    ks.dateipfad.clear();
}

// `i` must be a valid index; a point of length 3 on code 2 lasts 3 × 100 = 300 ms.
double Segmentdauer(const Kurve &k, int i) {
    const Kurvenpunkt &p = k.punkte[static_cast<size_t>(i)];
    return p.laenge * ZeitbasisEinheit(p.zeitbasis);
}

// Passing the point count sums every segment, the closing one included; that is how `Kurvendauer`
// gets its result.
double Startzeit(const Kurve &k, int i) {
    double t = 0.0;
    for (int j = 0; j < i; ++j) {
        t += Segmentdauer(k, j);
    }
    return t;
}

double Kurvendauer(const Kurve &k) { return Startzeit(k, static_cast<int>(k.punkte.size())); }

double LaengsteKurvendauer(const Kurvensatz &ks) {
    double laengste = 0.0;
    for (const Kurve &k : ks.kurven) {
        laengste = std::max(laengste, Kurvendauer(k));
    }
    return laengste;
}

// For points lasting 10, 20 and 10 ms, x = 15 gives grenze 16, which is first reached by ende 30,
// so the result is 1. The segment of the last point is never tested, so every x from 30 ms on
// yields 2.
int SegmentIndex(const Kurve &k, double x) {
    // A segment covers [start, end): the first unit that ends after floor(x).
    const double grenze = std::floor(x) + 1.0;
    double ende = 0.0;
    const int letzter = LetzterIndex(k);
    for (int i = 0; i < letzter; ++i) {
        ende += Segmentdauer(k, i);
        if (grenze <= ende) {
            return i;
        }
    }
    return letzter;
}

// Three length-1 points on one time base cost 5 + 2 + 2 = 9 bytes, and a point of length 2 ends
// the run.
int Speicherbedarf(const Kurve &k) {
    // Mirrors the memory image encoding: a point of length != 1 is a 5-byte
    // record; length-1 points with one time base form runs (5 bytes for the
    // start, 2 for each further point) of at most 65536 points, so the
    // run's 16-bit counter of further points never overflows.
    int bytes = 0;
    // `lauf` counts the points of the open run, where 0 means that no run is open; `basis` is the
    // time base of that run.
    int lauf = 0;
    int basis = 0;
    for (const Kurvenpunkt &p : k.punkte) {
        if (p.laenge != 1) {
            bytes += 5;
            lauf = 0;
        } else if (lauf == 0 || lauf >= 65536 || p.zeitbasis != basis) {
            bytes += 5;
            basis = p.zeitbasis;
            lauf = 1;
        } else {
            bytes += 2;
            ++lauf;
        }
    }
    return bytes;
}

double Speicherbelegung(const Kurvensatz &ks) {
    double bytes = kKopfGroesse;
    for (const Kurve &k : ks.kurven) {
        bytes += Speicherbedarf(k);
    }
    // Four single-point curves give 32 + 4 × 5 = 52 bytes, which is about 0.159 %, plus 0.05.
    return 100.0 * bytes / kSpeicherGroesse + 0.05;
}

bool ZustandSichern(Kurvensatz &ks) {
    Kurve &k = ks.kurve();
    UndoRing &u = k.undo;
    // Whatever happens to the snapshot, the edit that follows changes the
    // curve, so the set counts as modified either way.
    ks.geaendert = true;
    try {
        // The copy may throw; in that case the counters stay unchanged, so no undo step refers to
        // a stale slot.
        u.slots[static_cast<size_t>(u.position)] = k.punkte;
    } catch (const std::bad_alloc &) {
        ui::dialogs().message("Fehler", "Speicherreservierung fehlgeschlagen");
        return false;
    }
    // After ten saves the oldest snapshot is overwritten. Redo is cleared because the slots ahead
    // of `position` no longer follow from this state.
    u.undoAnzahl = std::min(u.undoAnzahl + 1, kUndoSlots);
    u.position = (u.position + 1) % kUndoSlots;
    u.redoAnzahl = 0;
    MeldeUndoStatus(ks);
    return true;
}

bool Rueckgaengig(Kurvensatz &ks) {
    Kurve &k = ks.kurve();
    UndoRing &u = k.undo;
    if (u.undoAnzahl < 1) {
        return false;
    }
    // The swap leaves the current points in slot s. Moving `position` back to s makes that slot
    // the redo source, and the next save overwrites it.
    const int s = (u.position + kUndoSlots - 1) % kUndoSlots;
    std::swap(k.punkte, u.slots[static_cast<size_t>(s)]);
    u.position = s;
    --u.undoAnzahl;
    u.redoAnzahl = std::min(u.redoAnzahl + 1, kUndoSlots);
    ks.geaendert = true;
    MeldeUndoStatus(ks);
    return true;
}

bool Wiederherstellen(Kurvensatz &ks) {
    Kurve &k = ks.kurve();
    UndoRing &u = k.undo;
    if (u.redoAnzahl < 1) {
        return false;
    }
    // Slot `position` holds what the last undo swapped out, so swapping again restores it exactly.
    const int s = u.position;
    std::swap(k.punkte, u.slots[static_cast<size_t>(s)]);
    u.position = (s + 1) % kUndoSlots;
    --u.redoAnzahl;
    u.undoAnzahl = std::min(u.undoAnzahl + 1, kUndoSlots);
    ks.geaendert = true;
    MeldeUndoStatus(ks);
    return true;
}

bool PunktGueltig(const Kurvenpunkt &p) {
    return p.y >= 0 && p.y <= kYMax && p.laenge >= 1 && p.laenge <= kLaengeMax && ZeitbasisGueltig(p.zeitbasis);
}

bool PunkteGueltig(const Punkte &p) {
    // An empty array is invalid even though `all_of` would accept it.
    return !p.empty() && std::all_of(p.begin(), p.end(), [](const Kurvenpunkt &q) { return PunktGueltig(q); });
}

} // namespace curves
