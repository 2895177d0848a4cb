/*
 * Turns user-entered signals into points of the current curve, repeats the marked section and
 * rescales the marked values. A signal is checked by `SignalPruefen`, sampled to one code per time
 * unit by `SignalPeriode`, compressed into straight segments by `CodesZuPunkten` and placed at the
 * cursor by `Einfuegestelle`. Every edit builds a candidate copy of the points, checks its image
 * size with `PasstInsBild`, and only then hands it to `Uebernehmen`, which saves undo state and
 * swaps the copy in. A refusal therefore never touches the curve. The dialog wrappers remember the
 * last signal input in one function-local static shared by all outputs.
 */
#include "curves/kurven_signal.h"

#include "base/dialogs.h"
#include "base/text1252.h"
#include "config/konfig.h"
#include "curves/kurven_edit.h"
#include "curves/kurven_image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <numbers>
#include <optional>

namespace curves {

namespace {

constexpr const char *kTitel = "Fehler";
constexpr const char *kKeineMarkierung = "Es ist kein Abschnitt markiert.";

void Ablehnen(const std::string &text) { ui::dialogs().message(kTitel, text); }

// A slope as a fraction with a positive denominator, compared exactly.
struct Bruch {
    // `z` is the numerator and `n` the denominator. In `CodesZuPunkten`, n = 0 with z = ±1 stands
    // for ∓∞ as the open bound.
    std::int64_t z, n;
};
// Cross-multiplying is exact only for positive denominators. Against {-1, 0} the test becomes 0 <
// -b.n, which is false, so nothing is below it; against {1, 0} it becomes 0 < a.n, which is true,
// so everything is below it.
bool Kleiner(Bruch a, Bruch b) { return a.z * b.n < b.z * a.n; }

// Decimals that resolve one code of output `ausgang` (0..6).
int Stellen(int ausgang) {
    // `schritt` is the unit change per code. At 0.0025 per code, -log10 is about 2.6, which gives
    // 3 decimals.
    const double schritt = std::fabs(config::AusgangRohZuSkala(ausgang, config::kVollausschlag) -
                                     config::AusgangRohZuSkala(ausgang, 0.0)) /
                           config::kVollausschlag;
    // Also catches NaN and zero, which a broken or flat scaling would give.
    if (!(schritt > 0.0) || !std::isfinite(schritt))
        return 3;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(schritt))), 0, 6);
}

std::string Zahl(double v, int stellen) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, stellen);
    // Returns "?" if the number does not fit the buffer.
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
}

std::string Einheit(int ausgang) {
    // The configured unit text is Windows-1252 and is converted to UTF-8 for the dialog text.
    return config::cp1252ZuUtf8(config::EinheitText(gKonfig.outeinheit[static_cast<std::size_t>(ausgang)]));
}

// "(0.000 bis 10.000 V)": the output's range in its unit, ascending.
std::string Bereich(int ausgang) {
    const double a = config::AusgangRohZuSkala(ausgang, 0.0);
    const double b = config::AusgangRohZuSkala(ausgang, config::kVollausschlag);
    const int d = Stellen(ausgang);
    // min and max keep the range ascending even when the scaling runs backwards.
    return "(" + Zahl(std::min(a, b), d) + " bis " + Zahl(std::max(a, b), d) + " " + Einheit(ausgang) + ")";
}

// A unit value as a code, unrounded; NaN for a broken scaling.
double Code(int ausgang, double wert) { return config::AusgangSkalaZuRoh(ausgang, wert); }

// The code rounds into 0..4095.
bool ImBereich(double code) { return code >= -0.5 && code < kYMax + 0.5; }

// The clamp happens before the `int` cast, so values outside the range cannot overflow the cast.
int Gerundet(double code) { return static_cast<int>(std::clamp(Naechst(code), 0.0, static_cast<double>(kYMax))); }

// The whole image with these points for the current curve, in bytes.
int BildBytes(const Kurvensatz &ks, Punkte &punkte) {
    // The size is that of the other three curves as stored, plus the candidate in place of the
    // current one.
    int bytes = kKopfGroesse;
    for (int i = 0; i < kAnzahlKurven; ++i) {
        if (i != ks.aktuell)
            bytes += Speicherbedarf(ks.kurven[static_cast<std::size_t>(i)]);
    }
    // The candidate is swapped into a temporary `Kurve` to reuse `Speicherbedarf` without copying.
    // Swapping back returns it to the caller, which is why `punkte` is not `const`.
    Kurve probe;
    probe.punkte.swap(punkte);
    bytes += Speicherbedarf(probe);
    probe.punkte.swap(punkte);
    return bytes;
}

bool PasstInsBild(const Kurvensatz &ks, Punkte &punkte, const char *was) {
    const int bytes = BildBytes(ks, punkte);
    // The message quotes the needed bytes and `kBildMax`, and `was` names the rejected item.
    if (bytes <= kBildMax)
        return true;
    Ablehnen(std::string(was) + " paßt nicht mehr in den Speicher der VRX-2:\nDie Kurven bräuchten " +
             std::to_string(bytes) + " Bytes, verfügbar sind " + std::to_string(kBildMax) +
             " Bytes.\nWählen Sie eine größere Zeitbasis oder einen kürzeren Abschnitt.");
    return false;
}

// Where the cursor puts new points: the index in front of which they go.
// A cursor on a point goes in front of it, one inside a segment splits it at
// its nearest whole unit, one on the closing segment (or no cursor) goes
// behind the last point.
int Einfuegestelle(const Kurvensatz &ks, Punkte &p) {
    // `p` is lent to a temporary `Kurve` so that `SegmentIndex` and `Startzeit` can work on it. A
    // split is written into `p` itself, and the returned index refers to the array after the
    // split.
    Kurve k;
    k.punkte.swap(p);
    int stelle = static_cast<int>(k.punkte.size());
    const double x = std::max(0.0, ks.markierung.start);
    const int letzter = LetzterIndex(k);
    // A cursor past the start of the last point, or an inactive mark, keeps `stelle` at the point
    // count, so the points are appended.
    if (ks.markierung.aktiv && x <= Startzeit(k, letzter)) {
        const int b = SegmentIndex(k, x);
        Kurvenpunkt &pb = k.punkte[static_cast<std::size_t>(b)];
        // The last point is never split: e = 0 puts the new points in front of it when x hits its
        // start exactly.
        const double e = b == letzter ? 0 : Naechst((x - Startzeit(k, b)) / ZeitbasisEinheit(pb.zeitbasis));
        if (e <= 0) {
            stelle = b;
        } else if (e >= pb.laenge) {
            stelle = b + 1;
        } else {
            const int yn = k.punkte[static_cast<std::size_t>(b + 1)].y;
            Kurvenpunkt neu = pb;
            // Take y 0, length 10, next y 100 and e = 4: the new point gets y 40 and length 6, the
            // old one keeps length 4, and insertion goes at b + 1.
            neu.y = Gerundet(pb.y + (yn - pb.y) * e / pb.laenge);
            neu.laenge = pb.laenge - static_cast<int32_t>(e);
            pb.laenge = static_cast<int32_t>(e);
            k.punkte.insert(k.punkte.begin() + b + 1, neu);
            stelle = b + 1;
        }
    }
    k.punkte.swap(p);
    return stelle;
}

// Takes the candidate points as the current curve's, after save state.
void Uebernehmen(Kurvensatz &ks, Punkte &neu) {
    // Afterwards `neu` holds the previous points, and the caller drops them.
    ZustandSichern(ks);
    ks.kurve().punkte.swap(neu);
}

} // namespace

const char *SignalformName(Signalform f) {
    switch (f) {
    case Signalform::Sinus:
        return "Sinus";
    case Signalform::Dreieck:
        return "Dreieck";
    case Signalform::Rechteck:
        return "Rechteck";
    case Signalform::Rampe:
        return "Rampe";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

std::string SignalPruefen(const Signal &s, int ausgang) {
    // Checks run in this order and the first failure wins. For 1000 ms on code 1 there are 100
    // units: 3 periods are refused, and 4 give m = 25.
    const double einheit = ZeitbasisEinheit(s.zeitbasis);
    if (einheit <= 0)
        return "Unbekannte Zeitbasis.";
    const double einheiten = s.dauerMs / einheit;
    // `!(einheiten >= 1)` also rejects NaN. The rounding tolerance is relative to the unit count.
    if (!(einheiten >= 1) || std::fabs(einheiten - std::round(einheiten)) > 1e-6 * einheiten)
        return "Die Dauer des Signals muß ein Vielfaches der Zeitbasis (" + std::string(ZeitbasisName(s.zeitbasis)) +
               ") sein.";
    if (s.perioden < 1)
        return "Das Signal braucht mindestens eine Periode.";
    const auto n = static_cast<std::int64_t>(std::round(einheiten));
    if (n % s.perioden != 0)
        return "Die Dauer muß sich in " + std::to_string(s.perioden) + " gleich lange Perioden aus ganzen " +
               "Zeiteinheiten teilen lassen\n(" + std::to_string(n) + " Zeiteinheiten zu " +
               std::string(ZeitbasisName(s.zeitbasis)) + ").";
    const std::int64_t m = n / s.perioden;
    if (m < 2)
        return "Eine Periode muß mindestens zwei Zeiteinheiten lang sein.\nWählen Sie eine kleinere Zeitbasis oder "
               "weniger Perioden.";
    if (m > kPeriodeMax)
        return "Eine Periode darf höchstens " + std::to_string(kPeriodeMax) +
               " Zeiteinheiten lang sein.\nWählen Sie eine größere Zeitbasis.";
    const double a = std::fabs(s.amplitude);
    // Both extremes are tested, with the amplitude's sign dropped. A scaling that yields NaN fails
    // `ImBereich` and is refused.
    const double lo = Code(ausgang, s.offset - a), hi = Code(ausgang, s.offset + a);
    if (!ImBereich(lo) || !ImBereich(hi))
        return "Das Signal überschreitet den Bereich des Ausgangs\n" + Bereich(ausgang) + ".";
    return {};
}

std::vector<int> SignalPeriode(const Signal &s, int ausgang) {
    // Recomputes n and m exactly as `SignalPruefen` did. The function relies on that check having
    // passed, so m ≥ 2 and `perioden` ≥ 1.
    const auto n = static_cast<std::int64_t>(std::round(s.dauerMs / ZeitbasisEinheit(s.zeitbasis)));
    const std::int64_t m = n / s.perioden;
    std::vector<int> codes(static_cast<std::size_t>(m));
    for (std::int64_t u = 0; u < m; ++u) {
        const double phase = static_cast<double>(u) / static_cast<double>(m);
        double form = 0;
        switch (s.form) {
        case Signalform::Sinus:
            form = std::sin(2 * std::numbers::pi * phase);
            break;
        case Signalform::Dreieck:
            // Rises from 0 to 1 up to phase 0.25, falls to -1 at 0.75, then returns towards 0.
            form = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
            break;
        case Signalform::Rechteck:
            // Integer test: for m = 5, units 0..2 give +1 and units 3..4 give -1.
            form = 2 * u < m ? 1 : -1;
            break;
        case Signalform::Rampe:
            // Divides by m - 1 so the last unit reaches +1 exactly; m ≥ 2 keeps the divisor
            // nonzero.
            form = 2 * static_cast<double>(u) / static_cast<double>(m - 1) - 1;
            break;
        }
        codes[static_cast<std::size_t>(u)] = Gerundet(Code(ausgang, s.offset + s.amplitude * form));
    }
    return codes;
}

// Works greedily: from each start code `a`, the segment is stretched to the farthest end whose
// slope still fits every unit in between, then the next segment starts there.
Punkte CodesZuPunkten(const std::vector<int> &codes, int zeitbasis) {
    Punkte p;
    const std::size_t n = codes.size();
    std::size_t a = 0;
    while (a < n) {
        // The slopes s = (code[b] - code[a]) / (b - a) for which every unit k
        // in between rounds to its code: (2e - 1) / 2d <= s < (2e + 1) / 2d
        // with e = code[k] - code[a], d = k - a. The segment ends at the
        // farthest b whose own slope lies in what the units before it allow.
        std::size_t bestes = a + 1;
        Bruch lo{-1, 0}, hi{1, 0}; // -inf, +inf
        for (std::size_t b = a + 1; b < n && b - a <= static_cast<std::size_t>(kLaengeMax); ++b) {
            const auto d = static_cast<std::int64_t>(b - a);
            const std::int64_t e = codes[b] - codes[a];
            const Bruch s{e, d};
            // The slope to b is tested only against the bounds of the units before b, which is why
            // `lo` and `hi` are updated afterwards; b = a + 1 is always acceptable. For codes 0,
            // 1, 2, 2 from a = 0: b = 2 has slope 1, which lies in [1/2, 3/2), so it is accepted.
            // b = 3 has slope 2/3, which is below 3/4, so it is not. The result is a point of
            // length 2, then two of length 1.
            if (b > a + 1 && !Kleiner(s, lo) && Kleiner(s, hi))
                bestes = b;
            const Bruch unten{2 * e - 1, 2 * d}, oben{2 * e + 1, 2 * d};
            if (lo.n == 0 || Kleiner(lo, unten))
                lo = unten;
            if (hi.n == 0 || Kleiner(oben, hi))
                hi = oben;
            // Once the interval is empty, no farther end can satisfy every unit, so the search
            // stops.
            if (!Kleiner(lo, hi))
                break;
        }
        const std::size_t laenge = std::min(bestes, n) - a;
        // The last code always ends up alone as a point of length 1, because its inner loop has no
        // b.
        p.push_back(Kurvenpunkt{codes[a], static_cast<int32_t>(std::max<std::size_t>(laenge, 1)),
                                static_cast<uint8_t>(zeitbasis)});
        a += std::max<std::size_t>(laenge, 1);
    }
    return p;
}

int SignalEinfuegen(Kurvensatz &ks, const Signal &s) {
    // Refusals show their message and return 0; only `bad_alloc` yields an error code.
    if (const std::string fehler = SignalPruefen(s, ks.aktuell); !fehler.empty()) {
        Ablehnen(fehler);
        return 0;
    }
    int stelle = 0; // in front of this point: then behind the signal
    try {
        const Punkte periode = CodesZuPunkten(SignalPeriode(s, ks.aktuell), s.zeitbasis);
        // Each point costs two bytes at least: what cannot fit is refused
        // before the copies are made.
        const std::int64_t punkte = static_cast<std::int64_t>(periode.size()) * s.perioden;
        // The candidate starts as a copy, so the curve is untouched until `Uebernehmen`.
        Punkte neu = ks.kurve().punkte;
        // A lower bound from `Speicherbedarf` (2 bytes per point), tested before the copies are
        // built.
        if (punkte * 2 > kBildMax) {
            Ablehnen("Das Signal braucht " + std::to_string(punkte) +
                     " Punkte und paßt nicht in den Speicher der VRX-2.\nWählen Sie eine größere Zeitbasis oder "
                     "eine kürzere Dauer.");
            return 0;
        }
        // Must come after the size test, because it may split a segment inside `neu`.
        stelle = Einfuegestelle(ks, neu);
        Punkte block;
        block.reserve(static_cast<std::size_t>(punkte));
        for (int i = 0; i < s.perioden; ++i)
            block.insert(block.end(), periode.begin(), periode.end());
        neu.insert(neu.begin() + stelle, block.begin(), block.end());
        // `stelle` now indexes the first point after the signal, or equals the point count when
        // the signal is at the end.
        stelle += static_cast<int>(block.size());
        if (!PasstInsBild(ks, neu, "Das Signal"))
            return 0;
        Uebernehmen(ks, neu);
    } catch (const std::bad_alloc &) {
        return kFehlerPunkteGroesse;
    }
    if (ks.markierung.aktiv) {
        // Behind the signal: the point that followed the cursor, or the end.
        const Kurve &k = ks.kurve();
        const double hinter = stelle <= LetzterIndex(k) ? Startzeit(k, stelle) : Kurvendauer(k);
        // The mark collapses to a zero-width cursor at that time.
        ks.markierung.start = ks.markierung.ende = hinter;
    }
    return 0;
}

namespace {
// The points of the marked section [first, second), or nothing after saying
// that there are none.
std::optional<std::pair<int, int>> Abschnitt(const Kurvensatz &ks) {
    // Shows the refusal itself, so callers just return.
    if (!ks.markierung.aktiv) {
        Ablehnen(kKeineMarkierung);
        return std::nullopt;
    }
    const auto ab = MarkiertePunkte(ks);
    if (ab.second <= ab.first) {
        Ablehnen("Im markierten Abschnitt liegt kein Punkt.");
        return std::nullopt;
    }
    return ab;
}
} // namespace

int MarkierungWiederholen(Kurvensatz &ks, int kopien) {
    const auto ab = Abschnitt(ks);
    // A zero or negative count is a silent no-op after the mark has been checked.
    if (!ab || kopien < 1)
        return 0;
    const auto [a, z] = *ab;
    const Kurve &k = ks.kurve();
    // Both times are taken from the curve before the edit, so `dauer` is the length of one copy.
    const double beginn = Startzeit(k, a);
    const double dauer = Startzeit(k, z) - beginn;
    try {
        const std::int64_t punkte = static_cast<std::int64_t>(z - a) * kopien;
        if (punkte * 2 > kBildMax) {
            Ablehnen("Die Wiederholungen brauchen " + std::to_string(punkte) +
                     " Punkte und passen nicht in den Speicher der VRX-2.");
            return 0;
        }
        Punkte neu;
        neu.reserve(k.punkte.size() + static_cast<std::size_t>(punkte));
        // For a = 1, z = 3 and 2 copies, P0..P3 becomes P0 P1 P2 P1 P2 P1 P2 P3.
        neu.assign(k.punkte.begin(), k.punkte.begin() + z);
        for (int i = 0; i < kopien; ++i)
            neu.insert(neu.end(), k.punkte.begin() + a, k.punkte.begin() + z);
        neu.insert(neu.end(), k.punkte.begin() + z, k.punkte.end());
        if (!PasstInsBild(ks, neu, "Der wiederholte Abschnitt"))
            return 0;
        Uebernehmen(ks, neu);
    } catch (const std::bad_alloc &) {
        return kFehlerPunkteGroesse;
    }
    ks.markierung.start = beginn;
    // The new mark spans the original section and all copies.
    ks.markierung.ende = beginn + dauer * (kopien + 1);
    return 0;
}

int MarkierungSkalieren(Kurvensatz &ks, double faktor, double verschiebung) {
    const auto ab = Abschnitt(ks);
    if (!ab)
        return 0;
    const auto [a, z] = *ab;
    const int aus = ks.aktuell;
    Punkte neu = ks.kurve().punkte;
    for (int i = a; i < z; ++i) {
        Kurvenpunkt &p = neu[static_cast<std::size_t>(i)];
        // Each code goes out to the unit, is scaled and shifted, and comes back as a code. A
        // single value out of range refuses the whole edit, since only the copy was changed.
        const double code = Code(aus, config::AusgangRohZuSkala(aus, p.y) * faktor + verschiebung);
        if (!ImBereich(code)) {
            Ablehnen("Die neuen Werte überschreiten den Bereich des Ausgangs\n" + Bereich(aus) + ".");
            return 0;
        }
        p.y = Gerundet(code);
    }
    // An unchanged result saves no undo step and leaves the modified flag as it was.
    if (neu == ks.kurve().punkte)
        return 0;
    Uebernehmen(ks, neu);
    return 0;
}

// ---- The form dialogs ------------------------------------------------------------

namespace {
// What the signal dialog offered last (the output's unit). Empty at start:
// the first dialog offers a sine over the middle half of the output's range.
struct LetzteEingabe {
    bool gesetzt = false;
    double dauerS = 1.0;
    double perioden = 1;
    double amplitude = 0;
    double offset = 0;
};
LetzteEingabe &letzte() {
    // One instance for the whole program and every output, so values typed for one output are
    // offered for the next.
    static LetzteEingabe l;
    return l;
}
} // namespace

int SignalEinfuegenFragen(Kurvensatz &ks, Signalform form, int zeitbasis) {
    const int aus = ks.aktuell;
    LetzteEingabe &l = letzte();
    // On first use the offer spans the middle half of the range: for 0..10 it is amplitude 2.5
    // around offset 5, giving 2.5..7.5.
    if (!l.gesetzt) {
        const double a = config::AusgangRohZuSkala(aus, 0.0);
        const double b = config::AusgangRohZuSkala(aus, config::kVollausschlag);
        l.amplitude = std::fabs(b - a) / 4;
        l.offset = (a + b) / 2;
    }
    const int d = Stellen(aus);
    const std::string einheit = " [" + Einheit(aus) + "]";
    std::vector<ui::Field> f = {
        {"Dauer [s]", l.dauerS, 0.01, 3600000.0, 2},
        {"Perioden", l.perioden, 1, 1000000, 0},
        {"Amplitude" + einheit, l.amplitude, -1e9, 1e9, d},
        {"Offset" + einheit, l.offset, -1e9, 1e9, d},
    };
    const std::string titel =
        std::string(SignalformName(form)) + " einfügen - Zeitbasis " + std::string(ZeitbasisName(zeitbasis));
    if (!ui::dialogs().editFields(titel, f))
        return 0;
    // Stored even if the signal is then refused, so a retry starts from what was typed.
    l = {true, f[0].value, f[1].value, f[2].value, f[3].value};
    Signal s;
    s.form = form;
    // Seconds become whole milliseconds, for example 0.015 s gives 15 ms. Whether that is a
    // multiple of the time base is left to `SignalPruefen`.
    s.dauerMs = std::round(f[0].value * 1000.0);
    s.perioden = static_cast<int>(std::clamp(std::round(f[1].value), 1.0, 1e6));
    s.amplitude = f[2].value;
    s.offset = f[3].value;
    s.zeitbasis = zeitbasis;
    return SignalEinfuegen(ks, s);
}

int MarkierungWiederholenFragen(Kurvensatz &ks) {
    // Checks the mark before the dialog, so no dialog opens for an empty mark;
    // `MarkierungWiederholen` checks again.
    if (!Abschnitt(ks))
        return 0;
    std::vector<ui::Field> f = {{"Anzahl Kopien", 1, 1, 65535, 0}};
    if (!ui::dialogs().editFields("Markierung wiederholen", f))
        return 0;
    return MarkierungWiederholen(ks, static_cast<int>(std::round(f[0].value)));
}

int MarkierungSkalierenFragen(Kurvensatz &ks) {
    if (!Abschnitt(ks))
        return 0;
    const int aus = ks.aktuell;
    std::vector<ui::Field> f = {{"Faktor", 1.0, -1000, 1000, 3},
                                {"Verschiebung [" + Einheit(aus) + "]", 0.0, -1e9, 1e9, Stellen(aus)}};
    if (!ui::dialogs().editFields("Markierung skalieren/verschieben", f))
        return 0;
    return MarkierungSkalieren(ks, f[0].value, f[1].value);
}

} // namespace curves
