#pragma once
// Looking around in a graph with the mouse, as in other plot programs: the
// wheel zooms about the key under the mouse, a drag with the middle button
// (or with Ctrl and the left button) moves the view, and a plain left click
// and held can be handed on (the overviews centre the view there). The arithmetic
// works on whole keys, as both editors keep their visible range; the filter
// only turns mouse events into calls, the window decides what they change.

#include <QObject>

#include <functional>

class QCustomPlot;

namespace ui {

// A visible key range, both ends included.
struct Ausschnitt {
    double von = 0.0, bis = 0.0;
    bool operator==(const Ausschnitt &) const = default;
};

// Zooms about x by faktor (above 1 shows more, below 1 less): the key x stays
// at the same place on the screen. The span stays within minSpanne keys and
// the whole range 0..ende, and the result lies inside 0..ende.
Ausschnitt UmPunktZoomen(Ausschnitt s, double x, double faktor, double ende, double minSpanne = 1.0);
// The same span moved by delta keys, stopped at 0 and at ende.
Ausschnitt Verschoben(Ausschnitt s, double delta, double ende);
// The same span with x in its middle, kept inside 0..ende.
Ausschnitt Zentriert(Ausschnitt s, double x, double ende);

// One wheel notch zooms by this factor, like "Zoom +" and "Zoom -".
inline constexpr double kRadFaktor = 1.5;

class GrafikNavigation : public QObject {
  public:
    // Filters the events of plot; lives as long as the plot.
    explicit GrafikNavigation(QCustomPlot *plot);

    // Wheel over the plot area: the key under the mouse and the whole notches
    // turned (positive: away from the user, which zooms in).
    std::function<void(double x, int rasten)> rad;
    // A view drag begins; the window keeps its view as it was at the press.
    std::function<void()> ziehenBeginnt;
    // A view drag moved: the keys the view must move by, counted from the
    // press (positive: towards larger keys, the picture moves left).
    std::function<void(double delta)> ziehen;
    // A left press (without Ctrl) at key x in the plot area, and every move
    // while the button is held: the overviews centre the view there.
    std::function<void(double x)> klick;
    // Whether events are taken now (e.g. not in direct help); default always.
    std::function<bool()> aktiv;

  protected:
    bool eventFilter(QObject *o, QEvent *ev) override;

  private:
    bool imPlotbereich(const QPointF &p) const;
    double keyBei(double pixelX) const;

    QCustomPlot *plot_;
    int radRest_ = 0;       // eighths of a degree not yet a whole notch
    bool zieht_ = false;    // a view drag is under way
    double druckX_ = 0.0;   // pixel of the press
    double keysProPixel_ = 0.0;
    bool klickOffen_ = false; // a left press taken for `klick` is held
};

} // namespace ui
