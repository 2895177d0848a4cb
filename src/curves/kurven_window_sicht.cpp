/*
 * Pure arithmetic on Sicht, a visible range whose end is inclusive, so the span is ende - start +
 * 1. The zoom functions derive a new span from the old one and floor both ends to whole
 * milliseconds. RollbalkenFuer maps a view onto the 0..100 scroll bar, and NachRollen maps a
 * scroll-bar position back to a view of the same span.
 */
#include "curves/kurven_window_sicht.h"

#include <algorithm>
#include <cmath>

namespace curves {

Sicht ZoomPlus(Sicht s) {
    const double spanne = s.spanne();
    const double neu = std::max(1.0, spanne / 1.5);
    Sicht r;
    // Example: 0..199 (span 200) gives a new span of 133.33, start floor(33.33) = 33 and end
    // floor(166.33) - 1 = 165, so the view is 33..165.
    r.start = std::floor(s.start + (spanne - neu) / 2.0);
    r.ende = std::floor(r.start + neu) - 1.0;
    return r;
}

Sicht ZoomMinus(Sicht s) {
    const double neu = 1.5 * s.spanne();
    // One sixth of the new span goes left of the old start, clamped at 0. Example: 0..199 gives a
    // new span of 300 and w = 0, so the view becomes 0..299.
    const double w = std::max(0.0, s.start - neu / 6.0);
    double v = neu + w;
    // A view must keep at least one millisecond.
    if (std::floor(w + 1.0) >= std::floor(v))
        v += 1.0;
    return {std::floor(w), std::floor(v) - 1.0};
}

Sicht ZoomGesamt(double kurvendauer) {
    return {0.0, kurvendauer - 1.0};
}

Rollbalken RollbalkenFuer(Sicht s, double kurvendauer) {
    Rollbalken r;
    const double spanne = s.spanne();
    if (kurvendauer > 0.0)
        r.groesse = std::clamp(static_cast<int>(std::floor(spanne / kurvendauer * 100.0 + 0.5)), 1, 100);
    // The part of the curve outside the view; at 0 or less the position keeps its default of 0.
    const double frei = std::trunc(kurvendauer - spanne);
    if (frei > 0.0)
        r.position = std::clamp(static_cast<int>(std::trunc(100.0 * s.start / frei)), 0, 100);
    return r;
}

Sicht NachRollen(Sicht s, int position, double kurvendauer) {
    const double spanne = s.spanne();
    Sicht r;
    r.start = std::max(0.0, std::floor(position * (kurvendauer - spanne) / 100.0 + 0.5));
    r.ende = r.start + spanne - 1.0;
    return r;
}

} // namespace curves
