/*
 * Keeps a characteristic as a chain of points, each holding a Y code and the length to the next
 * point, so X is never stored but summed from the lengths (XWerte, XWert). The point-editing
 * operations (draw, delete, split, move, coordinate dialog) run their refusing checks first, then
 * call ZustandSichern to copy the points into the undo ring, then change the points; Rueckgaengig
 * and Wiederherstellen swap the points with ring slots. Grid snapping turns engineering-unit grid
 * steps into codes through the config scaling and ends in 0..kMaxCode. The marking functions only
 * change a Markierung, which MarkiertePunkteLoeschen reads.
 */
#include "characteristic/kennlinie.h"

#include "base/dialogs.h"
#include "config/konfig.h"
#include "device/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace kennlinie {

namespace {

// Rounds half up: 2.5 gives 3, -2.5 gives -2.
double naechster(double v) { return std::floor(v + 0.5); }

// Clamp into the code range; a NaN (degenerate scaling) becomes 0 rather
// than reaching an integer conversion.
double aufCodebereich(double v) {
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, 0.0, double(kMaxCode));
}

// Clamps before rounding, so 4095.7 gives 4095, -3 gives 0 and 12.4 gives 12.
double abschliessen(double v) { return naechster(aufCodebereich(v)); }

// A grid step that a division can use.
bool rasterBrauchbar(double g) { return std::isfinite(g) && g != 0.0; }

void fehler(const char *text) { ui::dialogs().message(kTitelFehler, text); }

// Decimals of a "Punkt %d" field whose unit moves by proCode per code: enough
// that the value the field shows (rounded to them) maps back to the same
// code, so pressing OK only to look at a point never moves it, whatever the
// scale of the unit.
int feldDezimalen(double proCode) {
    proCode = std::fabs(proCode);
    // Zero, NaN and infinity fall back to 3 decimals.
    if (!(proCode > 0.0) || !std::isfinite(proCode))
        return 3;
    // One decimal more than the position of proCode's first significant digit, kept in 3..10:
    // proCode 100/4095 (about 0.0244) gives ceil(1.61) + 1 = 3, and proCode 0.0001 gives 4 + 1 =
    // 5.
    return std::clamp(int(std::ceil(-std::log10(proCode))) + 1, 3, 10);
}

// Precondition: at least one point.
Kennlinienpunkt &letzter(Kennlinie &k) { return k.points.back(); }

} // namespace

Punkte NeuePunkte() { return Punkte{Kennlinienpunkt{kMaxCode, 0, 0}}; }

Kennlinie KennlinieErzeugen() {
    Kennlinie k;
    k.points = NeuePunkte();
    // Each slot starts as two points: Y 4095 with length 4095, then Y 0.
    for (auto &slot : k.undoSlots)
        slot = Punkte{Kennlinienpunkt{kMaxCode, kMaxCode, 0}, Kennlinienpunkt{0, 0, 0}};
    return k;
}

// Takes no snapshot, so the points it replaces are not in the undo ring.
void KennlinieNeu(Kennlinie &k) {
    k.points = NeuePunkte();
    k.comment.clear();
}

void KommentarSetzen(Kennlinie &k, const std::string &text) {
    // Text longer than kKommentarMax bytes is cut; shorter text is kept whole.
    const std::string neu = text.substr(0, kKommentarMax);
    // Confirming an unchanged comment leaves the modified flag alone.
    if (neu != k.comment) {
        k.comment = neu;
        k.modified = true;
    }
}

// 32 bytes plus 4 per point, as a percentage of 3264, plus 0.05: one point gives 100 * 36 / 3264 +
// 0.05 = 1.1529.
double Speicherbedarf(const Punkte &p) { return 100.0 * double(32 + 4 * p.size()) / 3264.0 + 0.05; }

std::vector<std::int64_t> XWerte(const Punkte &p) {
    std::vector<std::int64_t> x(p.size());
    std::int64_t sum = 0;
    // Lengths 100, 200, 0 give X 0, 100, 300; the last length never enters a sum.
    for (std::size_t i = 0; i < p.size(); ++i) {
        x[i] = sum;
        sum += p[i].length;
    }
    return x;
}

// Sums the lengths before i on every call; i = size - 1 gives the last point's X, and i <= 0 gives
// 0.
std::int64_t XWert(const Punkte &p, int i) {
    std::int64_t sum = 0;
    for (int j = 0; j < i; ++j)
        sum += p[std::size_t(j)].length;
    return sum;
}

std::vector<int> Digitalisiert(const Punkte &p) {
    // Filled with the last Y first, so codes no segment writes still get it; an empty chain gives
    // all zeros.
    std::vector<int> out(kMaxCode + 1, p.empty() ? 0 : p.back().y);
    if (p.empty())
        return out;
    const auto x = XWerte(p);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // Segments of zero or negative length are skipped, so the slope never divides by zero.
        if (x[i + 1] <= x[i])
            continue;
        // Slope and intercept through both ends: (0, 0) and (100, 1000) give s = 10 and t = 0, so
        // code 50 outputs 500.
        const double s = double(p[i].y - p[i + 1].y) / double(x[i] - x[i + 1]);
        const double t = double(p[i].y) - double(x[i]) * s;
        // Starts at code 0 and stops at kMaxCode, so X values outside the code range are never
        // written.
        for (std::int64_t xi = std::max<std::int64_t>(x[i], 0); xi < x[i + 1] && xi <= kMaxCode; ++xi)
            out[std::size_t(xi)] = int(std::floor(s * double(xi) + t + 0.5));
    }
    // After the last point the output stays at its Y.
    for (std::int64_t xi = std::max<std::int64_t>(x.back(), 0); xi <= kMaxCode; ++xi)
        out[std::size_t(xi)] = p.back().y;
    return out;
}

// --- undo ring ---------------------------------------------------------

bool KannRueckgaengig(const Kennlinie &k) { return k.undoCount > 0; }
bool KannWiederherstellen(const Kennlinie &k) { return k.redoCount > 0; }

// Writes the current points into the slot at ringPosition and advances the position modulo
// kUndoPlaetze; at position 9 slot 9 is written and the position becomes 0.
void ZustandSichern(Kennlinie &k) {
    try {
        k.undoSlots[std::size_t(k.ringPosition)] = k.points;
    } catch (const std::bad_alloc &) {
        // The edit goes on without a snapshot; the ring is left as it was so
        // that undo never brings back a slot that was not written.
        fehler(kTextSpeicher);
        k.modified = true;
        return;
    }
    // Capped at kUndoPlaetze, so the oldest snapshot is overwritten once the ring is full.
    k.undoCount = std::min(k.undoCount + 1, kUndoPlaetze);
    k.ringPosition = (k.ringPosition + 1) % kUndoPlaetze;
    // After a new snapshot the slots ahead no longer continue from the current points, so redo is
    // cleared.
    k.redoCount = 0;
    k.modified = true;
}

void Rueckgaengig(Kennlinie &k) {
    if (k.undoCount == 0)
        return;
    // The slot written last, wrapping from 0 to kUndoPlaetze - 1.
    const int a = k.ringPosition == 0 ? kUndoPlaetze - 1 : k.ringPosition - 1;
    // A swap, not a copy: the slot now holds the undone points, which Wiederherstellen swaps back.
    // An edit at position 3 writes slot 3; undo swaps with slot 3 and sets the position to 3; redo
    // swaps slot 3 again and sets it to 4.
    std::swap(k.points, k.undoSlots[std::size_t(a)]);
    k.ringPosition = a;
    --k.undoCount;
    k.redoCount = std::min(k.redoCount + 1, kUndoPlaetze);
    // The points differ from a file saved before: unsaved work again.
    k.modified = true;
}

void Wiederherstellen(Kennlinie &k) {
    if (k.redoCount == 0)
        return;
    std::swap(k.points, k.undoSlots[std::size_t(k.ringPosition)]);
    k.ringPosition = (k.ringPosition + 1) % kUndoPlaetze;
    --k.redoCount;
    k.undoCount = std::min(k.undoCount + 1, kUndoPlaetze);
    k.modified = true;
}

// --- grid --------------------------------------------------------------

double RasterXNaechster(double x, const Raster &r) {
    if (r.x != 0.0) {
        // One grid step converted into input codes of input 2.
        const double g = config::EingangSkalaZuRoh(1, r.x);
        // A zero or non-finite step leaves x unsnapped; it is only clamped and rounded.
        if (rasterBrauchbar(g))
            x = naechster(x / g) * g;
    }
    return abschliessen(x);
}

double RasterXAuf(double x, const Raster &r) {
    if (r.x != 0.0) {
        const double g = config::EingangSkalaZuRoh(1, r.x);
        if (rasterBrauchbar(g))
            x = naechster((std::floor(x / g) + 1.0) * g);
    }
    return abschliessen(x);
}

double RasterXAb(double x, const Raster &r) {
    if (r.x != 0.0) {
        const double g = config::EingangSkalaZuRoh(1, r.x);
        if (rasterBrauchbar(g))
            x = naechster(std::floor((x - 1.0) / g) * g);
    }
    return abschliessen(x);
}

double RasterY(double y, const Raster &r) {
    if (r.y != 0.0) {
        // The grid is anchored at the engineering value 0, not at code 0.
        const double b = config::AusgangSkalaZuRoh(0, 0.0);
        // Code distance of one grid step from the anchor b.
        const double d = config::AusgangSkalaZuRoh(0, r.y) - b;
        if (rasterBrauchbar(d) && std::isfinite(b))
            y = naechster((y - b) / d) * d + b;
    }
    return abschliessen(y);
}

// --- picking -----------------------------------------------------------

int NaechsterPunkt(const Punkte &p, double x, double y, const Ansicht &a) {
    const auto xs = XWerte(p);
    // Number of X codes shown, both ends included: 4095 for the default 0..4094.
    const double spanne = a.xMax - a.xMin + 1.0;
    int best = 0;
    double bestDist = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Differences are truncated to whole codes, then scaled to pixels with the visible span
        // for X and kMaxCode for Y, so both axes compare in screen pixels.
        const double dx = std::fabs(std::trunc(x - double(xs[i]))) / spanne * a.breite;
        const double dy = std::fabs(std::trunc(y - double(p[i].y))) / double(kMaxCode) * a.hoehe;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Strict less-than keeps the lower index on a tie; an empty chain returns 0.
        if (d < bestDist) {
            bestDist = d;
            best = int(i);
        }
    }
    return best;
}

int SegmentBei(const Punkte &p, double x) {
    const auto xs = XWerte(p);
    // Positions left of 0 count as code 0.
    const double fx = std::max(std::floor(x), 0.0);
    for (std::size_t b = 0; b + 1 < p.size(); ++b)
        if (double(xs[b]) <= fx && fx < double(xs[b + 1]))
            return int(b);
    // Beyond the last point this is the last index, which GeradeTeilen refuses; an empty chain
    // gives -1.
    return int(p.size()) - 1;
}

// --- 1. draw a point at the end ------------------------------------------

namespace {

struct Anhang {
    std::int64_t e = 0; // length of the new line
    double y = 0.0;     // snapped Y of the new point
};

Anhang anhangBerechnen(const Kennlinie &k, double x, double y, const Raster &r) {
    const double xl = double(XWert(k.points, int(k.points.size()) - 1));
    Anhang a;
    x = RasterXNaechster(x, r);
    a.y = RasterY(y, r);
    // Rounded half up for positive distances.
    a.e = std::int64_t(std::trunc(x - xl + 0.5));
    // A click at or left of the last point.
    if (a.e <= 0) {
        // A click left of the last point goes one grid step (or code) right.
        x = RasterXAuf(xl, r);
        a.e = std::int64_t(std::trunc(x - xl + 0.5));
        if (a.e <= 0)
            a.e = 1;
    }
    return a;
}

} // namespace

std::optional<Kandidat> ZeichnenKandidat(const Kennlinie &k, double x, double y, const Raster &r) {
    const std::int64_t xl = XWert(k.points, int(k.points.size()) - 1);
    // No candidate once the last point reaches 4095.
    if (xl >= kMaxCode)
        return std::nullopt;
    const Anhang a = anhangBerechnen(k, x, y, r);
    if (xl + a.e > kMaxCode)
        return std::nullopt;
    return Kandidat{double(xl + a.e), naechster(a.y)};
}

bool PunktZeichnen(Kennlinie &k, double x, double y, const Raster &r) {
    const std::int64_t xl = XWert(k.points, int(k.points.size()) - 1);
    const Anhang a = anhangBerechnen(k, x, y, r);
    // As e is at least 1, this also refuses every draw when the last X is already 4095.
    if (xl + a.e > kMaxCode)
        return false;
    if (a.e > kMaxGeradenLaenge) {
        fehler("Gerade zu lang!");
        return false;
    }
    // The snapshot comes after the refusing checks.
    ZustandSichern(k);
    try {
        k.points.push_back(Kennlinienpunkt{int(naechster(a.y)), 1, 0});
    } catch (const std::bad_alloc &) {
        QEL_Fehlerpopup(kFehlerSpeicher);
        return false;
    }
    k.points[k.points.size() - 2].length = std::int32_t(a.e);
    return true;
}

// --- 2. delete a point ---------------------------------------------------

namespace {

// Inner points hand their length to the previous one, so later points keep
// their X; removing point 0 shifts the rest left instead.
void entfernen(Kennlinie &k, int i) {
    const int n = int(k.points.size());
    // Lengths 100, 50, 200 with point 1 removed become 150, 200, and the following point keeps X
    // 150.
    if (i > 0 && i < n - 1)
        k.points[std::size_t(i - 1)].length += k.points[std::size_t(i)].length;
    k.points.erase(k.points.begin() + i);
    // A removed last point makes its predecessor the last, with length 1. Callers ensure at least
    // two points, as letzter needs one left.
    if (i == n - 1)
        letzter(k).length = 1;
}

} // namespace

bool PunktLoeschen(Kennlinie &k, int i) {
    const int n = int(k.points.size());
    // A single point is never deleted.
    if (n <= 1) {
        fehler("Letzter Punkt kann nicht gelöscht werden");
        return false;
    }
    // A bad index is refused silently, before any snapshot.
    if (i < 0 || i >= n)
        return false;
    ZustandSichern(k);
    entfernen(k, i);
    return true;
}

bool MarkiertePunkteLoeschen(Kennlinie &k) {
    const Markierung &m = k.markierung;
    if (!m.sichtbar)
        return false;
    const std::vector<std::int64_t> x = XWerte(k.points);
    std::vector<int> weg;
    // Inclusive range, whichever of start and ende is larger.
    for (int i = 0; i < int(x.size()); ++i)
        if (x[std::size_t(i)] >= std::min(m.start, m.ende) && x[std::size_t(i)] <= std::max(m.start, m.ende))
            weg.push_back(i);
    if (weg.empty())
        return false;
    if (weg.size() == k.points.size()) {
        fehler("Letzter Punkt kann nicht gelöscht werden");
        return false;
    }
    ZustandSichern(k);
    // From the right, so the indices still to go stay valid.
    for (auto it = weg.rbegin(); it != weg.rend(); ++it)
        entfernen(k, *it);
    return true;
}

// --- 3. split a line -----------------------------------------------------

bool GeradeTeilen(Kennlinie &k, double x) {
    const int b = SegmentBei(k.points, x);
    // Also refuses an x beyond the last point and an empty chain.
    if (b >= int(k.points.size()) - 1)
        return false;
    auto &pb = k.points[std::size_t(b)];
    const std::int32_t laenge = pb.length;
    // A line of length 1 has no code inside it for a new point.
    if (laenge <= 1) {
        fehler("Gerade kann nicht geteilt werden, da sie eine Länge \n von nur einer internen Rastereinheit hat.");
        return false;
    }
    const double xb = double(XWert(k.points, b));
    std::int64_t e = std::int64_t(std::trunc(x - xb + 0.5));
    // Keeps both halves at least one code long.
    e = std::clamp<std::int64_t>(e, 1, laenge - 1);
    const std::int64_t q = laenge / e;
    const double yb = pb.y;
    const double yn = k.points[std::size_t(b + 1)].y;
    // Y is yb + (yn - yb) / q with q the integer quotient laenge / e: laenge 100 and e 30 give q
    // 3, so from Y 0 to 900 the new point gets Y 300.
    const double v = aufCodebereich(std::trunc(yb + (yn - yb) / double(q)));
    const std::uint8_t stufe = pb.stufe;
    ZustandSichern(k);
    try {
        k.points.insert(k.points.begin() + b + 1,
                        Kennlinienpunkt{std::int32_t(v), std::int32_t(laenge - e), stufe});
    } catch (const std::bad_alloc &) {
        QEL_Fehlerpopup(kFehlerSpeicher);
        return false;
    }
    k.points[std::size_t(b)].length = std::int32_t(e);
    return true;
}

// --- 4. move a point -----------------------------------------------------

Kandidat VerschiebenKandidat(const Kennlinie &k, int i, double x, double y, const Raster &r) {
    const int n = int(k.points.size());
    const auto xs = XWerte(k.points);
    const bool istLetzter = i == n - 1;
    // For point 0 this is its own X (0); for the last point tn is its own X. Precondition: i is a
    // valid index.
    const double tp = double(xs[std::size_t(std::max(i - 1, 0))]);
    const double tn = double(xs[std::size_t(std::min(i + 1, n - 1))]);

    Kandidat c;
    c.y = RasterY(y, r);
    c.x = RasterXNaechster(x, r);
    // At or left of the previous point: jump to the next grid position above it.
    if (tp >= c.x)
        c.x = RasterXAuf(tp, r);
    if (istLetzter)
        c.x = std::min(c.x, double(kMaxCode));
    else if (tn <= c.x)
        c.x = RasterXAb(tn, r);
    if (r.x != 0.0) {
        // On a grid a point that cannot reach a free grid position stays put.
        if ((!istLetzter && tn <= c.x) || tp >= c.x)
            c.x = double(xs[std::size_t(i)]);
    } else {
        if (!istLetzter && tn <= c.x)
            c.x = tn - 1.0;
        if (tp >= c.x)
            c.x = tp + 1.0;
    }
    // The first point is always at X 0.
    if (i == 0)
        c.x = 0.0;
    return c;
}

bool PunktVerschieben(Kennlinie &k, int i, double x, double y, const Raster &r) {
    const int n = int(k.points.size());
    if (i < 0 || i >= n)
        return false;
    const Kandidat c = VerschiebenKandidat(k, i, x, y, r);
    const bool istLetzter = i == n - 1;
    double a = 0.0;
    double m = 0.0;
    if (i > 0) {
        const auto xs = XWerte(k.points);
        const auto &pp = k.points[std::size_t(i - 1)];
        const auto &pi = k.points[std::size_t(i)];
        // New length of the line ending at point i.
        a = c.x - double(xs[std::size_t(i - 1)]);
        // The last point's length does not shape the curve; after a read or
        // an import it is 0 (and a foreign file may hold anything), which
        // must not block moving that point.
        const bool letzteLaengeBrauchbar = pi.length >= 1 && pi.length <= kMaxGeradenLaenge;
        // For an inner point, the new distance to the next point.
        m = istLetzter ? double(letzteLaengeBrauchbar ? pi.length : 1) : double(xs[std::size_t(i + 1)]) - c.x;
        if (a > kMaxGeradenLaenge || m > kMaxGeradenLaenge) {
            fehler("Resultierende Gerade ist zu lang!");
            return false;
        }
        // Each line must keep at least one code, and an inner move must keep the combined length
        // so that later points do not shift.
        if (naechster(a) < 1.0 || naechster(m) < 1.0 ||
            (!istLetzter && naechster(a) + naechster(m) != double(pp.length) + double(pi.length))) {
            fehler("Unvorhergesehene Operation.");
            return false;
        }
    }
    // The snapshot comes after every refusing check.
    ZustandSichern(k);
    if (i > 0) {
        k.points[std::size_t(i - 1)].length = std::int32_t(naechster(a));
        k.points[std::size_t(i)].length = std::int32_t(naechster(m));
    }
    // Y changes for every index, point 0 included.
    k.points[std::size_t(i)].y = std::int32_t(naechster(c.y));
    return true;
}

// --- 5. point coordinates dialog -----------------------------------------

bool PunktKoordinatenAendern(Kennlinie &k, int i, std::optional<ui::ScreenPoint> maus) {
    const int n = int(k.points.size());
    if (i < 0 || i >= n)
        return false;
    const auto xs = XWerte(k.points);
    const double xi = double(xs[std::size_t(i)]);
    const double yi = k.points[std::size_t(i)].y;
    // The fields are unbounded; the limits are checked after the dialog.
    constexpr double kOffen = std::numeric_limits<double>::max();
    std::vector<ui::Field> felder{
        {"X", config::EingangRohZuSkala(1, xi), -kOffen, kOffen,
         feldDezimalen(config::EingangRohZuSkala(1, 1.0) - config::EingangRohZuSkala(1, 0.0))},
        {"Y", config::AusgangRohZuSkala(0, yi), -kOffen, kOffen,
         feldDezimalen(config::AusgangRohZuSkala(0, 1.0) - config::AusgangRohZuSkala(0, 0.0))},
    };
    if (!ui::dialogs().editFields("Punkt " + std::to_string(i + 1), felder, maus))
        return false;

    // Rounded half up, so values shown unchanged compare equal to the stored code.
    const double t = std::trunc(config::EingangSkalaZuRoh(1, felder[0].value) + 0.5);
    const double yNeu = std::trunc(config::AusgangSkalaZuRoh(0, felder[1].value) + 0.5);
    const bool istLetzter = i == n - 1;
    const bool xGeaendert = t != xi;
    const bool yGeaendert = yNeu != yi;
    double delta = 0.0;
    if (xGeaendert) {
        if (i == 0) {
            fehler("Der erste Punkt kann nicht in X-Richtung verschoben werden.");
            return false;
        }
        // A NaN from a degenerate scaling is no position either.
        if (!(t <= kMaxCode)) {
            fehler("Die angegebene X-Koordinate ist größer als der Maximalwert.");
            return false;
        }
        // The new X must lie strictly between the neighbours' X.
        if (double(xs[std::size_t(i - 1)]) >= t) {
            fehler("Die angegebene X-Koordinate ist zu klein \n(Der Punkt kann nicht auf einen X-Wert kleiner "
                   "oder gleich dem \ndes vorherigen Punktes verschoben werden).");
            return false;
        }
        if (!istLetzter && double(xs[std::size_t(i + 1)]) <= t) {
            fehler("Die angegebene X-Koordinate ist zu groß \n(Der Punkt kann nicht auf einen X-Wert größer "
                   "oder gleich dem \ndes nächsten Punktes verschoben werden).");
            return false;
        }
        delta = t - xi;
        // The previous line grows by delta and, for an inner point, point i's line shrinks by it.
        if (double(k.points[std::size_t(i - 1)].length) + delta > kMaxGeradenLaenge ||
            (!istLetzter && double(k.points[std::size_t(i)].length) - delta > kMaxGeradenLaenge)) {
            fehler("Das verschieben des Punktes hätte eine zu lange Gerade zur Folge.");
            return false;
        }
    }
    if (yGeaendert) {
        if (yNeu < 0.0) {
            fehler("Y-Wert zu klein.");
            return false;
        }
        // A negated comparison, so NaN is refused too.
        if (!(yNeu <= kMaxCode)) {
            fehler("Y-Wert zu groß.");
            return false;
        }
    }
    // Nothing changed: no snapshot and no modified flag.
    if (!xGeaendert && !yGeaendert)
        return false;
    ZustandSichern(k);
    if (xGeaendert) {
        k.points[std::size_t(i - 1)].length += std::int32_t(delta);
        // The last point's length is left as it is.
        if (!istLetzter)
            k.points[std::size_t(i)].length -= std::int32_t(delta);
    }
    if (yGeaendert)
        k.points[std::size_t(i)].y = std::int32_t(yNeu);
    return true;
}

// --- 6. marking ------------------------------------------------------------

namespace {
// Clamped to the code range and rounded.
int markCode(double x) { return int(abschliessen(x)); }
} // namespace

void MarkierenKlick(Markierung &m) {
    m.scharf = true;
    m.gezogen = false;
}

void MarkierenZiehen(Markierung &m, double x) {
    if (!m.scharf)
        return;
    if (!m.gezogen) {
        // The first drag after arming starts a new range at a single code.
        m.start = m.ende = markCode(x);
        m.gezogen = true;
        m.sichtbar = true;
    } else {
        m.ende = markCode(x);
    }
}

void MarkierenLoslassen(Markierung &m, double x) {
    if (!m.scharf)
        return;
    const int c = markCode(x);
    // A release without a drag marks just one code.
    if (!m.gezogen)
        m.start = c;
    // Ordered here: start 300 and a release at 120 give start 120 and ende 300. MarkierenZiehen
    // does not order them, so readers use min and max.
    if (c < m.start) {
        m.ende = m.start;
        m.start = c;
    } else {
        m.ende = c;
    }
    m.scharf = false;
    m.gezogen = false;
    m.sichtbar = true;
}

void AllesMarkieren(Markierung &m) {
    // Reset first, so any armed drag is dropped.
    m = Markierung{};
    m.start = 0;
    m.ende = kMaxCode;
    m.sichtbar = true;
}

void MarkierungEntfernen(Markierung &m) { m = Markierung{}; }

} // namespace kennlinie
