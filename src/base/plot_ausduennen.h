#pragma once
// What a plot needs of a long line to draw it as it would look with every
// point: the points of the visible key range, with one point on either side
// so the line runs on to the edges, and wherever more points fall into one
// pixel column than it can show, only the column's first, lowest, highest
// and last point (in their order). Lines and steps drawn from that look the
// same to the pixel: no peak is lost, and what leaves a column still starts
// where the full line would. Plain arithmetic without widgets, shared by the
// editor windows and the curve playback's step graph.

#include <cstddef>
#include <vector>

namespace ui {

struct Linienzug {
    std::vector<double> x, y;
    std::size_t size() const { return x.size(); }
};

// Takes the points of a line one by one, keys not decreasing, and keeps what
// the plot needs, so a long line is never held whole. von..bis is the
// visible key range, spalten the number of pixel columns across it; with
// spalten < 1 or an empty range only the visible cut is made.
class Ausduenner {
  public:
    Ausduenner(double von, double bis, int spalten);
    void punkt(double x, double y);
    // The kept points; the thinner is empty afterwards.
    Linienzug ergebnis();

  private:
    struct P {
        double x, y;
    };
    void spalteAbschliessen();
    void nehmen(const P &p);

    double von_, bis_, faktor_;
    int spalten_;
    bool davor_ = false;   // a point left of the view is waiting
    P letzterDavor_{};     // the last of them: the line comes in from there
    bool danach_ = false;  // the first point right of the view was taken
    long spalte_ = -1;     // column of the points gathered below
    std::size_t anzahl_ = 0;
    P erster_{}, tief_{}, hoch_{}, letzter_{};
    std::size_t tiefNr_ = 0, hochNr_ = 0;
    P puffer_[4]{};        // a column's points while it has no more than four
    Linienzug z_;
};

// Whether a line of this many points across this many pixel columns is
// worth drawing with smoothed edges: only where its segments lie a few
// pixels apart and can be told from each other. Denser lines look the same
// without, and smoothing a steep, crowded line costs twice the drawing time.
inline bool KantenGlaetten(std::size_t punkte, int spalten) {
    return spalten > 0 && punkte * 4 <= static_cast<std::size_t>(spalten);
}

// The same for a whole line at once.
Linienzug Ausduennen(const std::vector<double> &x, const std::vector<double> &y, double von, double bis,
                     int spalten);

} // namespace ui
