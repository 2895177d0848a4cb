#pragma once
// The view arithmetic of the characteristic window, kept apart from the
// widgets: the visible X range under zooming and scrolling, the scroll bar's
// page size and position, the Y view range from the two Y zoom fields and the
// display mode read from the settings.

namespace kennlinie {

// Visible X range in input codes; the whole range is 0..4094 (drawn up to
// 4095, so the last code's step is visible).
struct XBereich {
    int xmin = 0;
    int xmax = 4094;
    int spanne() const { return xmax - xmin + 1; }
};

constexpr XBereich kGanzerBereich{0, 4094};

XBereich ZoomPlus(XBereich b);
XBereich ZoomMinus(XBereich b);
// "Zoom Markierung": only a range whose end lies right of its start;
// otherwise false and b is left alone.
bool ZoomMarkierung(XBereich &b, int start, int ende);

// Looking around with the mouse, on the whole range 0..4094 that
// "Zoom Gesammtkurve" shows: wheel notches about input code x (positive:
// away from the user, which zooms in; one notch is the factor of "Zoom +"),
// the view moved by delta codes (a drag), and the view centred on x (a press
// in the overview). The span never drops below one code.
XBereich RadZoom(XBereich b, double x, int rasten);
XBereich Gezogen(XBereich b, double delta);
XBereich ZentriertAuf(XBereich b, double x);

// The scroll bar (0..100) that belongs to a visible range.
struct ScrollStand {
    int seite = 100;  // page size 1..100
    int position = 0; // 0..100
};
ScrollStand ScrollStandVon(XBereich b);
// The range at the end of a scroll action at position p, the span kept.
XBereich Gescrollt(XBereich b, int p);

// Y view range in output codes from the Y zoom fields (engineering units of
// output 1). False when the fields give no range (lower >= upper); ymin and
// ymax are then unchanged and the caller shows the current range again.
bool YZoomAusFeldern(double feldMin, double feldMax, int &ymin, int &ymax);

// Display modes: 1 "Linien", 2 "Stufen", 3 "Linien + Stufen".
enum Darstellung { kLinien = 1, kStufen = 2, kLinienUndStufen = 3 };
// The mode the settings file gives: a missing key or a value outside 1..3
// gives 3.
int DarstellungAusIni(bool gefunden, int wert);

} // namespace kennlinie
