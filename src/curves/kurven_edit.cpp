/*
 * Carries out the curve editor's operations on the set's current curve: drawing, deleting and
 * moving points, splitting a segment, changing a segment's length or time base, editing a point's
 * coordinates in a dialog, and the per-curve settings. A point's laenge times the unit of its time
 * base is the duration of the segment to the next point, and the last point's segment leads back
 * to the first. Each editing operation runs its checks first, mostly refusing with an error
 * message. It calls ZustandSichern only just before its first change, so a refused operation
 * leaves the curve and its undo state alone.
 */
#include "curves/kurven_edit.h"

#include "base/dialogs.h"
#include "config/konfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace curves {

namespace {

const char *const kTitel = "Fehler";

// A refused operation shows its text in a message dialog titled "Fehler", and the caller then
// returns 0 rather than an error code.
void Ablehnen(const char *text) { ui::dialogs().message(kTitel, text); }

// Returns the unit of point i's time base, which measures segment i from point i to the next
// point.
double Einheit(const Kurve &k, int i) { return ZeitbasisEinheit(k.punkte[static_cast<size_t>(i)].zeitbasis); }

Kurvenpunkt &Punkt(Kurve &k, int i) { return k.punkte[static_cast<size_t>(i)]; }
const Kurvenpunkt &Punkt(const Kurve &k, int i) { return k.punkte[static_cast<size_t>(i)]; }

// Calls a highlight callback for the duration of a modal dialog.
class HervorhebungWaehrend {
public:
    // Highlights index on construction and clears the mark with -1 on destruction, so the mark
    // also goes away when a cancelled dialog makes the caller return early. Only a reference to
    // the callback is held, so the callback must outlive this object.
    HervorhebungWaehrend(const std::function<void(int)> &fn, int index) : fn_(fn) {
        if (fn_) {
            fn_(index);
        }
    }
    ~HervorhebungWaehrend() {
        if (fn_) {
            fn_(-1);
        }
    }
    HervorhebungWaehrend(const HervorhebungWaehrend &) = delete;
    HervorhebungWaehrend &operator=(const HervorhebungWaehrend &) = delete;

private:
    const std::function<void(int)> &fn_;
};

std::vector<ui::Field> ZeitFelder(double ms) {
    const Zeitangabe z = ZeitZerlegen(ms);
    // Hours go up to 99999; a longer time already on the curve widens the
    // field, so pressing OK on an unchanged dialog never clamps (and moves)
    // the point. Milliseconds take hundredths: an entry off the time grid is
    // refused by the operation, not rounded away by the field.
    return {
        {"Stunden", z.stunden, 0, std::max(99999.0, z.stunden), 0},
        {"Minuten", z.minuten, 0, 59, 0},
        {"Sekunden", z.sekunden, 0, 59, 0},
        {"Millisekunden", z.millisekunden, 0, 999.99, 2},
    };
}

// Decimals of the "Punkt %d" Y field: enough that the value shown (rounded
// by the field) maps back to the same code, so pressing OK only to look at a
// point never moves it, whatever the scale of the output's unit.
int YDezimalen(int ausgang) {
    // proCode is the change in unit value per code step. The number of decimals is
    // ceil(-log10(proCode)) + 1, clamped to 3..10; a step of 0.0025 gives ceil(2.6) + 1 = 4. A
    // zero or non-finite step falls back to 3.
    const double proCode =
        std::fabs(config::AusgangRohZuSkala(ausgang, 1.0) - config::AusgangRohZuSkala(ausgang, 0.0));
    if (!(proCode > 0.0) || !std::isfinite(proCode)) {
        return 3;
    }
    return std::clamp(static_cast<int>(std::ceil(-std::log10(proCode))) + 1, 3, 10);
}

double ZeitAusFeldern(const std::vector<ui::Field> &f) {
    // Reads the fields in ZeitFelder's order: hours, minutes, seconds, milliseconds. Fields
    // appended after them, such as the Y field, are not read here.
    return ZeitZusammensetzen({f[0].value, f[1].value, f[2].value, f[3].value});
}

} // namespace

// Makes room for mehr more points without adding any. A failed grow, from lack of memory or from
// going beyond max_size, returns false and leaves p unchanged. Operations call this before
// ZustandSichern so a failure leaves nothing half done.
bool Reservieren(Punkte &p, size_t mehr) {
    try {
        p.reserve(p.size() + mehr);
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    return true;
}

// Rounds halves toward positive infinity: 2.5 gives 3 and -2.5 gives -2.
double Naechst(double v) { return std::floor(v + 0.5); }

Zeitangabe ZeitZerlegen(double ms) {
    Zeitangabe z;
    // Each part is truncated toward zero and then subtracted, so the milliseconds keep any
    // fraction. For example, 3723004.5 ms gives 1 h, 2 min, 3 s and 4.5 ms.
    z.stunden = std::trunc(ms / 3600000.0);
    ms -= z.stunden * 3600000.0;
    z.minuten = std::trunc(ms / 60000.0);
    ms -= z.minuten * 60000.0;
    z.sekunden = std::trunc(ms / 1000.0);
    z.millisekunden = ms - z.sekunden * 1000.0;
    return z;
}

double ZeitZusammensetzen(const Zeitangabe &z) {
    // The inverse of ZeitZerlegen: 1 h, 2 min, 3 s and 4.5 ms give ((60 + 2) × 60 + 3) × 1000 +
    // 4.5 = 3723004.5.
    return ((z.stunden * 60 + z.minuten) * 60 + z.sekunden) * 1000 + z.millisekunden;
}

Hervorhebung &hervorhebung() {
    // One instance shared by the whole program. The dialog operations read its gerade and punkt
    // callbacks when they open.
    static Hervorhebung h;
    return h;
}

int YRasterFangen(double y, double raster, int ausgang) {
    if (raster != 0.0) {
        // The grid step in codes is the code difference between raster and 0 units, and the grid
        // is anchored at the code of 0 units. Example: c0 = 100, schritt = 50 and y = 180 give
        // floor(1.6 + 0.5) = 2, so y becomes 200.
        const double c0 = config::AusgangSkalaZuRoh(ausgang, 0.0);
        const double schritt = config::AusgangSkalaZuRoh(ausgang, raster) - c0;
        // A configuration with equal voltages gives no usable step; draw unsnapped then.
        if (std::isfinite(c0) && std::isfinite(schritt) && schritt != 0.0) {
            y = std::floor((y - c0) / schritt + 0.5) * schritt + c0;
        }
    }
    if (!(y >= 0.0)) { // also catches NaN
        y = 0.0;
    }
    // After snapping, y is clamped to 0..kYMax and rounded to a whole code.
    y = std::min(y, static_cast<double>(kYMax));
    return static_cast<int>(Naechst(y));
}

int NaechsterPunkt(const Kurvensatz &ks, double x, double y, const Plotflaeche &plot) {
    const Kurve &k = ks.kurve();
    // Distances are measured in plot pixels: the time difference is scaled by the visible span to
    // the plot width, and the y difference by kYMax to the plot height. On equal distances the
    // earlier point wins, since only a strictly smaller distance replaces it.
    const double spanne = ks.sichtEnde - ks.sichtStart + 1.0;
    int bester = 0;
    double besteDistanz = 0.0;
    // t is the start time of point i, summed from the segment durations as the loop goes.
    double t = 0.0;
    for (int i = 0; i <= LetzterIndex(k); ++i) {
        const double dx = std::trunc(std::fabs(x - t)) / spanne * plot.breite;
        const double dy = std::trunc(std::fabs(y - Punkt(k, i).y)) / kYMax * plot.hoehe;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (i == 0 || d < besteDistanz) {
            bester = i;
            besteDistanz = d;
        }
        t += Segmentdauer(k, i);
    }
    return bester;
}

// ---- 1. Punkt zeichnen -----------------------------------------------------

Linie PunktZeichnenVorschau(const Kurvensatz &ks, double x, double y, int zeitbasis, double yRaster) {
    // The line runs from the last point to the cursor. Its end is snapped to whole units of the
    // chosen time base, at least one unit to the right. With a unit not above 0, x1 stays at the
    // start. Its y is the grid-snapped cursor y, as PunktZeichnen would store it.
    const Kurve &k = ks.kurve();
    const int letzter = LetzterIndex(k);
    const double s = Startzeit(k, letzter);
    const double u = ZeitbasisEinheit(zeitbasis);
    Linie l{s, static_cast<double>(Punkt(k, letzter).y), s, 0};
    if (u > 0.0) {
        l.x1 = s + u * std::max(1.0, Naechst((x - s) / u));
    }
    l.y1 = YRasterFangen(y, yRaster, ks.aktuell);
    return l;
}

int PunktZeichnen(Kurvensatz &ks, double x, double y, int zeitbasis, double yRaster) {
    // An invalid time base returns without any message.
    if (!ZeitbasisGueltig(zeitbasis)) {
        return 0;
    }
    // The new segment replaces the closing one: the last point gets length n in the chosen time
    // base, and the new point becomes last with length 1. Example: last point at 1000, cursor at
    // 1740 and a unit of 100 give q = 7.4 and n = 7, so the new point lies at 1700. A cursor left
    // of the last point still gives n = 1.
    Kurve &k = ks.kurve();
    const double s = Startzeit(k, LetzterIndex(k));
    const double q = (Naechst(x) - s) / ZeitbasisEinheit(zeitbasis);
    // Checked before rounding, so a q just above kLaengeMax is refused even if it would round down
    // to kLaengeMax.
    if (q > kLaengeMax) {
        Ablehnen("Gerade zu lang!\nWählen Sie eine größere Zeiteinheit.");
        return 0;
    }
    const int n = static_cast<int>(std::max(1.0, Naechst(q)));
    const int neuY = YRasterFangen(y, yRaster, ks.aktuell);
    // Room first: a failed grow leaves the curve, its undo ring and the
    // modified flag untouched.
    if (!Reservieren(k.punkte, 1)) {
        return kFehlerPunkteGroesse;
    }
    ZustandSichern(ks);
    Kurvenpunkt &alt = k.punkte.back();
    alt.laenge = n;
    alt.zeitbasis = static_cast<uint8_t>(zeitbasis);
    k.punkte.push_back({neuY, 1, static_cast<uint8_t>(zeitbasis)});
    return 0;
}

// ---- 2. Punkt auflösen -----------------------------------------------------

int PunktAufloesen(Kurvensatz &ks, double x, double y, const Plotflaeche &plot) {
    Kurve &k = ks.kurve();
    const int letzter = LetzterIndex(k);
    // A curve always keeps at least one point.
    if (letzter == 0) {
        Ablehnen("Letzter Punkt kann nicht gelöscht werden");
        return 0;
    }
    const int i = NaechsterPunkt(ks, x, y, plot);
    // Only an inner point merges its two segments into one, so deleting the first or last point
    // needs neither of the checks below.
    const bool innen = i > 0 && i < letzter;
    if (innen && Punkt(k, i).zeitbasis != Punkt(k, i - 1).zeitbasis) {
        Ablehnen("Punkt kann nicht gelöscht werden, da die beiden angrenzenden \nGeraden unterschiedliche "
                 "Zeitbasen haben. \nWandeln Sie die Zeitbasis von einer der Geraden in die der anderen um.");
        return 0;
    }
    if (innen && Punkt(k, i - 1).laenge + Punkt(k, i).laenge > kLaengeMax) {
        Ablehnen("Punkt kann nicht gelöscht werden, da die resultierende \nGerade zu lang wäre. \nWandeln Sie "
                 "die Geraden in eine größere Zeitbasis um.");
        return 0;
    }
    ZustandSichern(ks);
    if (innen) {
        // The previous segment takes over the deleted one, so the duration stays.
        Punkt(k, i - 1).laenge += Punkt(k, i).laenge;
    }
    k.punkte.erase(k.punkte.begin() + i);
    // With the old last point gone, the new last point's segment becomes the closing one and is
    // set to one unit.
    if (i == letzter) {
        k.punkte.back().laenge = 1;
    }
    return 0;
}

// ---- 3. Gerade teilen ------------------------------------------------------

int GeradeTeilen(Kurvensatz &ks, double x) {
    Kurve &k = ks.kurve();
    // b is the segment under x. The segment from the last point back to the first is not split.
    const int b = SegmentIndex(k, x);
    if (b == LetzterIndex(k)) {
        return 0; // the closing segment cannot be split
    }
    const Kurvenpunkt p = Punkt(k, b);
    if (p.laenge == 1) {
        Ablehnen("Gerade kann nicht geteilt werden, da sie eine Länge \n von nur einer Zeiteinheit hat.");
        return 0;
    }
    // e is the split position in whole units from the segment start. It is rounded and kept within
    // 1..laenge - 1, so both parts have at least one unit.
    const double e0 = std::trunc((x - Startzeit(k, b)) / Einheit(k, b) + 0.5);
    const int e = static_cast<int>(std::clamp(e0, 1.0, static_cast<double>(p.laenge - 1)));
    // The new y moves 1/q of the way toward the next point's y, where q = laenge / e in integer
    // division; the result is truncated and clamped to 0..kYMax. Example: laenge 10 and e 5 give q
    // = 2, which lands halfway.
    const int q = p.laenge / e;
    const double v = std::trunc(p.y + static_cast<double>(Punkt(k, b + 1).y - p.y) / q);
    const int neuY = static_cast<int>(std::clamp(v, 0.0, static_cast<double>(kYMax)));
    if (!Reservieren(k.punkte, 1)) {
        return kFehlerPunkteGroesse;
    }
    ZustandSichern(ks);
    Punkt(k, b).laenge = e;
    // The old point keeps the first e units. The new point takes the remaining laenge - e units in
    // the same time base, so the total duration is unchanged.
    k.punkte.insert(k.punkte.begin() + b + 1, Kurvenpunkt{neuY, p.laenge - e, p.zeitbasis});
    return 0;
}

// ---- 4. Geradenlänge ändern ------------------------------------------------

int GeradenlaengeAendern(Kurvensatz &ks, double x, std::optional<ui::ScreenPoint> maus) {
    Kurve &k = ks.kurve();
    const int b = SegmentIndex(k, x);
    if (b == LetzterIndex(k)) {
        return 0;
    }
    // The dialog starts from the segment's current duration, split into hours, minutes, seconds
    // and milliseconds.
    std::vector<ui::Field> felder = ZeitFelder(Segmentdauer(k, b));
    {
        // The block ends the highlight before the checks below, so their error messages appear
        // with the segment no longer marked.
        HervorhebungWaehrend h(hervorhebung().gerade, b);
        const std::string titel = "Gerade " + std::to_string(b + 1);
        if (!ui::dialogs().editFields(titel, felder, maus)) {
            return 0;
        }
    }
    // The new duration must be a whole, positive number of units, not beyond kLaengeMax. A NaN
    // from the fields fails the first check, since NaN differs from its floor. Example: 1500 ms
    // with a unit of 100 gives 15, while 1550 ms is refused.
    const double q = ZeitAusFeldern(felder) / Einheit(k, b);
    if (q != std::floor(q)) {
        Ablehnen("Die Länge der Geraden muß durch ihre Zeitbasis teilbar sein.");
        return 0;
    }
    if (q > kLaengeMax) {
        Ablehnen("Die neue Länge der Geraden ist zu groß. \nWählen Sie eine größere Zeitbasis.");
        return 0;
    }
    if (q <= 0) {
        Ablehnen("Die neue Länge der Geraden ist zu klein.");
        return 0;
    }
    ZustandSichern(ks);
    Punkt(k, b).laenge = static_cast<int32_t>(Naechst(q));
    return 0;
}

// ---- 5. Zeitbasis ändern ---------------------------------------------------

int ZeitbasisAendern(Kurvensatz &ks, double x) {
    Kurve &k = ks.kurve();
    const int b = SegmentIndex(k, x);
    std::vector<std::string> namen;
    for (int c = kZeitbasisMin; c <= kZeitbasisMax; ++c) {
        namen.emplace_back(ZeitbasisName(c));
    }
    // The menu preselects the current time base, and entry wahl stands for time base wahl + 1. A
    // cancelled or out-of-range choice ends without change.
    const int wahl = ui::dialogs().popupMenu("Zeitbasis", namen, Punkt(k, b).zeitbasis - 1);
    if (wahl < 0 || wahl >= kZeitbasisMax) {
        return 0;
    }
    const int a = wahl + 1;
    const int letzter = LetzterIndex(k);
    if (b == letzter) {
        // The closing segment keeps its length in units, so its duration changes.
        if (x <= Startzeit(k, b) + Segmentdauer(k, b)) {
            ZustandSichern(ks);
            Punkt(k, b).zeitbasis = static_cast<uint8_t>(a);
        }
        return 0;
    }
    if (a == Punkt(k, b).zeitbasis) {
        return 0;
    }
    // Other segments keep their duration and get a new length in the new unit. For example, 600 ms
    // becomes length 6 with a unit of 100, but is refused with a unit of 1000, since 600 is not a
    // multiple of it.
    const auto dauer = static_cast<int64_t>(Segmentdauer(k, b));
    const auto u = static_cast<int64_t>(ZeitbasisEinheit(a));
    if (dauer % u != 0) {
        Ablehnen("Die Länge der Gerade läßt sich nicht durch die \nneue Zeitbasis teilen.");
        return 0;
    }
    if (dauer / u > kLaengeMax) {
        Ablehnen("Zeitbasis kann nicht umgewandelt werden. \nDie entstehende Gerade wäre zu lang.");
        return 0;
    }
    ZustandSichern(ks);
    Punkt(k, b).zeitbasis = static_cast<uint8_t>(a);
    Punkt(k, b).laenge = static_cast<int32_t>(dauer / u);
    // When the segment before the closing one changes, the last point takes the same time base.
    if (b == letzter - 1) {
        Punkt(k, letzter).zeitbasis = static_cast<uint8_t>(a);
    }
    return 0;
}

// ---- 6. Punkt verschieben --------------------------------------------------

Verschiebeziel PunktVerschiebenZiel(const Kurvensatz &ks, int i, double x, double y, double yRaster) {
    const Kurve &k = ks.kurve();
    Verschiebeziel z;
    z.y = YRasterFangen(y, yRaster, ks.aktuell);
    if (i <= 0) {
        return z; // the first point stays at time 0
    }
    // p is the previous point. n is the next point, or i itself when i is the last point; tn is
    // then i's own start time.
    const int p = i - 1;
    const int n = std::min(i + 1, LetzterIndex(k));
    const double tp = Startzeit(k, p);
    const double tn = Startzeit(k, n);
    // The point snaps to the coarser time grid of its two segments.
    double f;
    // When segment i has the coarser unit, the target is snapped backward from tn so segment i
    // stays a whole number of units. Otherwise it is snapped forward from tp with segment p's
    // unit. Either way it ends at least one grid step after tp and, unless i is the last point,
    // before tn.
    if (Einheit(k, i) > Einheit(k, p)) {
        const double g = Einheit(k, i);
        f = tn - g * std::floor((tn - x) / g + 0.5);
        if (tp >= f) {
            f = tn - g * std::floor((tn - tp) / g + 0.5);
            if (tp >= f) {
                f += g;
            }
        }
        if (f >= tn && i != n) {
            f = tn - g;
        }
    } else {
        const double g = Einheit(k, p);
        f = tp + g * std::floor((x - tp) / g + 0.5);
        if (tp >= f) {
            f = tp + g;
        }
        if (f >= tn && i != n) {
            f = tp + g * std::floor((tn - tp) / g + 0.5);
            if (f == tn) {
                f -= g;
            }
        }
    }
    z.zeit = f;
    return z;
}

int PunktVerschieben(Kurvensatz &ks, int i, double x, double y, double yRaster) {
    Kurve &k = ks.kurve();
    if (i < 0 || i > LetzterIndex(k)) {
        return 0;
    }
    const Verschiebeziel ziel = PunktVerschiebenZiel(ks, i, x, y, yRaster);
    // For the first point only y changes; its time stays 0.
    if (i == 0) {
        ZustandSichern(ks);
        Punkt(k, 0).y = ziel.y;
        return 0;
    }
    const int p = i - 1;
    const int n = std::min(i + 1, LetzterIndex(k));
    const bool letzter = i == n;
    const double tp = Startzeit(k, p);
    const double tn = Startzeit(k, n);
    // h and kk are the new lengths of segments p and i in their own units. Each is rounded to
    // whole units and must be at least 1.
    const double h = (ziel.zeit - tp) / Einheit(k, p);
    if (h > kLaengeMax) {
        Ablehnen("Resultierende Gerade ist zu lang!");
        return 0;
    }
    const double m = Naechst(h);
    // Written so that a NaN cursor time is refused too, not cast to a length.
    if (!(m >= 1)) {
        Ablehnen("Unvorhergesehene Operation.");
        return 0;
    }
    double v = 0;
    if (!letzter) {
        const double kk = (tn - ziel.zeit) / Einheit(k, i);
        if (kk > kLaengeMax) {
            Ablehnen("Resultierende Gerade ist zu lang!");
            return 0;
        }
        v = Naechst(kk);
        if (!(v >= 1)) {
            Ablehnen("Unvorhergesehene Operation.");
            return 0;
        }
        // The two new lengths must add up to the old combined duration, so every point after i
        // keeps its time. For the last point only segment p changes, and the curve's total
        // duration changes with it.
        if (m * Einheit(k, p) + v * Einheit(k, i) != Segmentdauer(k, p) + Segmentdauer(k, i)) {
            Ablehnen("Unvorhergesehene Operation.");
            return 0;
        }
    }
    ZustandSichern(ks);
    Punkt(k, p).laenge = static_cast<int32_t>(m);
    if (!letzter) {
        Punkt(k, i).laenge = static_cast<int32_t>(v);
    }
    Punkt(k, i).y = ziel.y;
    return 0;
}

// ---- 7. Punktkoordinaten zeigen/ändern -------------------------------------

int PunktkoordinatenAendern(Kurvensatz &ks, double x, double y, const Plotflaeche &plot,
                            std::optional<ui::ScreenPoint> maus) {
    Kurve &k = ks.kurve();
    const int ausgang = ks.aktuell;
    const int i = NaechsterPunkt(ks, x, y, plot);
    const double ti = Startzeit(k, i);
    // The dialog shows the nearest point's start time and, as a fifth field, its y in the output's
    // unit with YDezimalen decimals.
    std::vector<ui::Field> felder = ZeitFelder(ti);
    felder.push_back({"Y-Wert", config::AusgangRohZuSkala(ausgang, Punkt(k, i).y), -1e12, 1e12, YDezimalen(ausgang)});
    {
        HervorhebungWaehrend h(hervorhebung().punkt, i);
        const std::string titel = "Punkt " + std::to_string(i + 1);
        if (!ui::dialogs().editFields(titel, felder, maus)) {
            return 0;
        }
    }
    // Whole milliseconds: a fraction would let the grid check pass on the
    // truncated difference and then leave lengths that no longer add up.
    const double t = Naechst(ZeitAusFeldern(felder));
    // The Y field is converted back to a rounded code. Its range is checked only below, after any
    // time change.
    const double yNeu = Naechst(config::AusgangSkalaZuRoh(ausgang, felder[4].value));

    bool gesichert = false;
    if (t != ti) {
        // p and n are the neighbouring points, clamped at the curve's ends as in
        // PunktVerschiebenZiel.
        const int p = std::max(i - 1, 0);
        const int n = std::min(i + 1, LetzterIndex(k));
        if (i == 0) {
            Ablehnen("Der erste Punkt kann nicht auf der Zeitachse verschoben werden.");
            return 0;
        }
        // The move must be a whole multiple of the coarser of the two units. The bound below
        // 9.0e18 keeps the int64 conversion in range and also refuses NaN. Example: with units 100
        // and 1000, moving by 2000 ms passes and moving by 2500 ms is refused.
        const auto raster = static_cast<int64_t>(std::max(Einheit(k, i), Einheit(k, p)));
        const double abstand = std::trunc(std::fabs(t - ti));
        if (!(abstand < 9.0e18) || static_cast<int64_t>(abstand) % raster != 0) {
            Ablehnen("Die angegebene Zeitkoordinate paßt nicht ins Zeitraster \n(Der Punkt muß ins Zeitraster der "
                     "vorherigen und der folgenden Gerade passen).");
            return 0;
        }
        if (Startzeit(k, p) >= t) {
            Ablehnen("Die angegebene Zeitkoordinate ist zu klein \n(Der Punkt kann nicht auf eine Zeit kleiner "
                     "oder gleich der \ndes vorherigen Punktes verschoben werden).");
            return 0;
        }
        if (Startzeit(k, n) <= t && i != n) {
            Ablehnen("Die angegebene Zeitkoordinate ist zu groß \n(Der Punkt kann nicht auf eine Zeit größer "
                     "oder gleich der \ndes nächsten Punktes verschoben werden).");
            return 0;
        }
        const double delta = t - ti;
        // delta, in units, is added to segment p and taken from segment i. Both results are
        // checked against kLaengeMax before anything changes.
        if (Punkt(k, i).laenge - delta / Einheit(k, i) > kLaengeMax ||
            Punkt(k, p).laenge + delta / Einheit(k, p) > kLaengeMax) {
            Ablehnen("Das verschieben des Punktes hätte eine zu lange Gerade zur Folge. \nWählen Sie für die "
                     "angrenzenden Geraden eine größere Zeitbasis.");
            return 0;
        }
        ZustandSichern(ks);
        gesichert = true;
        Punkt(k, p).laenge = static_cast<int32_t>(std::trunc(Punkt(k, p).laenge + delta / Einheit(k, p)));
        // The last point has no following segment to shorten, so only segment p changes.
        if (i != n) {
            Punkt(k, i).laenge = static_cast<int32_t>(std::trunc(Punkt(k, i).laenge - delta / Einheit(k, i)));
        }
    }
    if (yNeu != Punkt(k, i).y) {
        if (yNeu < 0) {
            Ablehnen("Y-Wert zu klein.");
            return 0;
        }
        // Also refuses a value a broken configuration could not convert.
        if (!(yNeu <= kYMax)) {
            Ablehnen("Y-Wert zu groß.");
            return 0;
        }
        // A single snapshot covers both a time change and a y change.
        if (!gesichert) {
            ZustandSichern(ks);
        }
        Punkt(k, i).y = static_cast<int32_t>(yNeu);
    }
    return 0;
}

// ---- Per-curve settings ------------------------------------------------------

namespace {
// A unit value as a code, truncated toward zero; NaN (a broken
// configuration) counts as 0.
double CodeAusEinheit(int ausgang, double wert) {
    const double c = std::trunc(config::AusgangSkalaZuRoh(ausgang, wert));
    return std::isnan(c) ? 0.0 : c;
}
} // namespace

void KurveWaehlen(Kurvensatz &ks, int index, double yRasterFeld) {
    if (index < 0 || index >= kAnzahlKurven) {
        return;
    }
    // The y grid field's value is stored in the curve being left, before the switch. The undo and
    // redo state of the newly chosen curve is then reported, if a callback is set.
    ks.kurve().yRaster = yRasterFeld;
    ks.aktuell = index;
    if (ks.undoStatusGeaendert) {
        ks.undoStatusGeaendert(RueckgaengigMoeglich(ks), WiederherstellenMoeglich(ks));
    }
}

double ZyklenUndRuhezustandSetzen(Kurvensatz &ks, int zyklen, double ruhezustandEinheit) {
    Kurve &k = ks.kurve();
    k.zyklen = zyklen;
    // The rest state is clamped to 0..kYMax. The return value is the stored code in unit value, so
    // the field can show what was actually kept. The change marks the set modified but takes no
    // undo snapshot.
    const double code = std::clamp(CodeAusEinheit(ks.aktuell, ruhezustandEinheit), 0.0, static_cast<double>(kYMax));
    k.ruhezustand = static_cast<int32_t>(code);
    ks.geaendert = true;
    return config::AusgangRohZuSkala(ks.aktuell, code);
}

bool KommentarSetzen(Kurvensatz &ks, std::string text) {
    // The text is truncated to kKommentarPuffer - 1 bytes, the same limit the file writer applies,
    // so a saved file gives back the same text. An unchanged text returns false and leaves the
    // modified flag alone.
    if (text.size() > static_cast<size_t>(kKommentarPuffer - 1)) {
        text.resize(static_cast<size_t>(kKommentarPuffer - 1));
    }
    Kurve &k = ks.kurve();
    if (text == k.kommentar) {
        return false;
    }
    k.kommentar = std::move(text);
    ks.geaendert = true;
    return true;
}

bool YAnsichtSetzen(Kurvensatz &ks, double minEinheit, double maxEinheit) {
    // Both bounds become codes clamped to 0..kYMax, with NaN counted as 0. An empty or inverted
    // range is refused, and the view stays as it was.
    const double lo = std::max(CodeAusEinheit(ks.aktuell, minEinheit), 0.0);
    const double hi = std::min(CodeAusEinheit(ks.aktuell, maxEinheit), static_cast<double>(kYMax));
    if (!(lo < hi)) {
        return false;
    }
    ks.kurve().yAnsichtMin = static_cast<int>(lo);
    ks.kurve().yAnsichtMax = static_cast<int>(hi);
    return true;
}

} // namespace curves
