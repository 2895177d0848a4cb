/*
 * Computes the characteristic window's visible X and Y ranges without touching any widget. Wheel,
 * drag and overview-press moves convert the range to ui's double-based Ausschnitt, let the ui
 * helpers clip it at code 4094, and truncate the result back to codes. The zoom buttons, the
 * scroll bar and the Y fields are computed here directly. ScrollStandVon and Gescrollt map a range
 * to the 0..100 bar and back.
 */
#include "characteristic/kennl_window_sicht.h"

#include "config/konfig.h"
#include "ui/grafik_navigation.h"

#include <algorithm>
#include <cmath>

namespace kennlinie {

namespace {

// Turns half-open double bounds [a, b) into an inclusive code range: a = 682.5, b = 3412.5 give
// 682..3411.
XBereich ausGrenzen(double a, double b) {
    return {static_cast<int>(std::floor(a)), static_cast<int>(std::floor(b)) - 1};
}

ui::Ausschnitt ausschnitt(XBereich b) {
    return {double(b.xmin), double(b.xmax)};
}

// The casts truncate toward zero, so 10.9..20.7 becomes 10..20.
XBereich bereich(ui::Ausschnitt a) {
    return {static_cast<int>(a.von), static_cast<int>(a.bis)};
}

constexpr double kEnde = kGanzerBereich.xmax;

} // namespace

XBereich RadZoom(XBereich b, double x, int rasten) {
    return bereich(ui::UmPunktZoomen(ausschnitt(b), x, std::pow(ui::kRadFaktor, -rasten), kEnde));
}

XBereich Gezogen(XBereich b, double delta) {
    return bereich(ui::Verschoben(ausschnitt(b), delta, kEnde));
}

XBereich ZentriertAuf(XBereich b, double x) {
    return bereich(ui::Zentriert(ausschnitt(b), x, kEnde));
}

XBereich ZoomPlus(XBereich b) {
    const double s = b.spanne();
    // The new span is two thirds of the old one, kept centred: 0..4094 (span 4095) gives h = 2730
    // and a = 682.5, so 682..3411.
    const double h = std::max(s / 1.5, 1.0);
    const double a = b.xmin + (s - h) / 2.0;
    return ausGrenzen(a, a + h);
}

XBereich ZoomMinus(XBereich b) {
    const double w = 1.5 * b.spanne();
    // The span grows by half, and a quarter of the old span (w / 6) goes on the left: 682..3411
    // gives w = 4095, a = 0, e = 4095, so 0..4094.
    const double a = std::max(b.xmin - w / 6.0, 0.0);
    double e = std::min(a + w, 4095.0);
    // Never an empty range, however narrow the view was.
    if (std::floor(a + 1.0) >= std::floor(e))
        e += 1.0;
    return ausGrenzen(a, e);
}

bool ZoomMarkierung(XBereich &b, int start, int ende) {
    if (ende <= start)
        return false;
    b = {start, ende - 1};
    return true;
}

ScrollStand ScrollStandVon(XBereich b) {
    const double s = b.spanne();
    ScrollStand st;
    // The page size is the visible share in percent, rounded: span 2730 gives 67. Position 682 of
    // the 1365 codes left over gives 49.
    st.seite = std::clamp(static_cast<int>(s / 4095.0 * 100.0 + 0.5), 1, 100);
    const int rest = static_cast<int>(4095.0 - s);
    // With the whole range visible there is nowhere to scroll.
    st.position = rest > 0 ? std::clamp(static_cast<int>(100.0 * b.xmin / rest), 0, 100) : 0;
    return st;
}

XBereich Gescrollt(XBereich b, int p) {
    const int s = b.spanne();
    // Inverts the position above with rounding: p = 49 with span 2730 gives xmin 669.
    const int xmin = std::max(static_cast<int>(std::floor(p * (4095.0 - s) / 100.0 + 0.5)), 0);
    return {xmin, xmin + s - 1};
}

bool YZoomAusFeldern(double feldMin, double feldMax, int &ymin, int &ymax) {
    // Clamped as doubles: a typed value far outside the scale must not
    // overflow the conversion to int.
    const double lo = std::max(std::trunc(config::AusgangSkalaZuRoh(0, feldMin)), 0.0);
    const double hi = std::min(std::trunc(config::AusgangSkalaZuRoh(0, feldMax)), 4095.0);
    if (!(lo < hi))
        return false;
    ymin = static_cast<int>(lo);
    ymax = static_cast<int>(hi);
    return true;
}

int DarstellungAusIni(bool gefunden, int wert) {
    return gefunden && wert >= kLinien && wert <= kLinienUndStufen ? wert : kLinienUndStufen;
}

} // namespace kennlinie
