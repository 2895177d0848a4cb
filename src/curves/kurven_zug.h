#pragma once
// What the curve editor's plots are handed of a curve: its lines, steps and
// points in the visible time range, thinned to the pixel columns. Built
// from the curve model alone, without widgets, so that a zoom or scroll over
// a long curve costs what the pixels need, not what the curve holds.

#include "curves/kurven_model.h"
#include "base/plot_ausduennen.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace curves {

// What one plot shows: its key range and how many pixel columns it has.
struct Bildbereich {
    double von = 0.0;
    double bis = 0.0;
    int spalten = 0;
};

// Point markers are 6 pixels wide: the four a column keeps per marker width
// show all there is.
constexpr int kMarkerBreite = 6;

// Lines, steps and points of one curve as the plot needs them; the closing
// segment (last point back to point 0) is kept apart so it can be drawn in
// its own colours.
struct Zug {
    ui::Linienzug l, s;   // lines, steps
    ui::Linienzug le, se; // the closing segment
    ui::Linienzug p;      // the points
};

// Start times of a curve's segments, the last entry its duration. Beside
// them, built the first time a view holds many more segments than pixel
// columns, the tables that let the walk go from column to column instead of
// from segment to segment.
class Startzeiten {
  public:
    struct Spalten;

    Startzeiten() = default;
    explicit Startzeiten(const Punkte &punkte);

    double operator[](std::size_t i) const { return t_[i]; }
    double back() const { return t_.back(); }
    std::size_t size() const { return t_.size(); }
    std::vector<double>::const_iterator begin() const { return t_.begin(); }
    std::vector<double>::const_iterator end() const { return t_.end(); }

    // The tables for curve k, whose points these start times were taken from.
    const Spalten &spalten(const Kurve &k) const;

  private:
    std::vector<double> t_;
    mutable std::shared_ptr<const Spalten> spalten_;
};

// The start times of a curve slot of gKurvensatz, kept and built again only
// when the curve's points change, so a zoom or scroll finds its first
// visible segment without walking the curve; the stamp tells the overview
// whether what it drew is still current.
struct Zeiten {
    Punkte punkte;
    Startzeiten start;
    int speicherbedarf = 0;     // Speicherbedarf() of the points
    std::uint64_t stand = 0;
    std::uint64_t geprueft = 0; // the drawing pass that compared the points last
};

// Counts the editor's drawing passes; 0 outside of one. The curves do not
// change within a pass, so each is compared once in it.
extern std::uint64_t gDurchgang;

const Zeiten &zeitenVon(int index);

// Speicherbelegung() of gKurvensatz from the kept figures of its curves.
double speicherbelegung();

// Everything of curve k that reaches into b, handed to thinners so that what
// is built follows the pixels, not the curve's size. Steps narrower than
// half a pixel column (a long segment seen whole) are taken every n-th unit,
// which looks the same and keeps a curve of millions of units drawable.
// Walks the visible segments one by one (zugAbgehen) while they are few,
// and column by column (zugNachSpalten) where they crowd the columns; both
// hand on the same points.
Zug zugBerechnen(const Kurve &k, const Startzeiten &start, const Bildbereich &b, bool stufen);
Zug zugAbgehen(const Kurve &k, const Startzeiten &start, const Bildbereich &b, bool stufen);
Zug zugNachSpalten(const Kurve &k, const Startzeiten &start, const Bildbereich &b, bool stufen);

} // namespace curves
