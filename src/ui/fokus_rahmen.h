#pragma once
// A thin frame in the palette's highlight colour along the edge of a
// widget while it has the keyboard focus. The editors' graphs take the
// arrow keys and Delete only then; the frame shows where those keys go.
// It lies over the widget, lets every mouse event through and draws only
// its edge, so the widget itself (and a picture of it) stays as it is.

class QWidget;

namespace ui {

// Gives w such a frame; it lives as long as w.
void FokusRahmenGeben(QWidget *w);

} // namespace ui
