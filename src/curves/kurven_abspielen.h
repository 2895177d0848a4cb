#pragma once
// What the box puts out when it plays a curve: every segment walked in steps
// of its time unit along the straight line to the next point (the last point
// leads back to the first), the whole pass repeated as often as the curve's
// cycle count says, and afterwards the rest state. The curve editor's
// preview draws it; nothing here touches widgets.

#include "base/plot_ausduennen.h"
#include "curves/kurven_model.h"

namespace curves {

// An endless curve (cycle count 0) is previewed with this many passes.
inline constexpr int kVorschauEndlosZyklen = 3;

struct Abspielplan {
    double zyklusMs = 0.0; // one pass of the curve
    double zyklen = 0.0;   // passes shown
    bool endlos = false;   // the box repeats until it is stopped
    double endeMs = 0.0;   // the rest state begins here (endless: the passes shown end)
    double gesamtMs = 0.0; // the span shown: the passes and a tail of rest state
};

Abspielplan AbspielplanVon(const Kurve &k);

// The output code the box puts out ms after the start; the rest state after
// the last pass.
int AbspielWert(const Kurve &k, double ms);

// The output over von..bis for a step graph (each value holds until the next
// key), reduced to what spalten pixel columns show: no step's extreme is
// lost, long stretches cost what the pixels cost.
ui::Linienzug AbspielVerlauf(const Kurve &k, double von, double bis, int spalten);

} // namespace curves
