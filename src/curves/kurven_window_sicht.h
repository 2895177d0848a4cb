#pragma once
// The visible time range of the curve editor's graph: zooming and the scroll
// bar under the graph (range 0..100, a thumb size and a position). Plain
// arithmetic, kept apart from the widgets so it can be checked case by case.

namespace curves {

// Start and end of the visible range in ms; the graph shows start..end + 1.
struct Sicht {
    double start = 0.0;
    double ende = 200.0;
    double spanne() const { return ende - start + 1.0; }
};

// "Zoom +": two thirds of the span around its middle, never below 1 ms.
Sicht ZoomPlus(Sicht s);
// "Zoom -": one and a half times the span, widening to both sides but not
// left of 0.
Sicht ZoomMinus(Sicht s);
// "Zoom Gesammtkurve": the whole curve of the given duration.
Sicht ZoomGesamt(double kurvendauer);

// Thumb size (1..100) and position (0..100) of the scroll bar for a view
// over a curve of the given duration. With the whole curve visible there is
// nowhere to scroll: position 0.
struct Rollbalken {
    int groesse = 100;
    int position = 0;
};
Rollbalken RollbalkenFuer(Sicht s, double kurvendauer);
// Where a scroll-bar drag that ends at `position` moves the view (same span).
Sicht NachRollen(Sicht s, int position, double kurvendauer);

} // namespace curves
