#pragma once
// A QCPGraph that draws long, crowded one-pixel lines and many markers fast.
// An aliased one-pixel line whose keys do not decrease covers one run of rows
// in each pixel column it crosses; the graph gathers these runs and fills
// them into an image of its own, which is drawn in one go. The raster
// engine's line stroker takes some ten times longer for the same pixels when
// thousands of segments stand on top of each other. Markers are drawn once
// into a small pixmap and then copied to each point. Antialiased lines,
// wide or dashed pens and vector output (PDF, printing) take QCustomPlot's
// own way.

#include <qcustomplot.h>

#include <QImage>
#include <QPixmap>

#include <vector>

namespace ui {

class SpaltenGraph : public QCPGraph {
  public:
    SpaltenGraph(QCPAxis *keyAxis, QCPAxis *valueAxis);

  protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
    void drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                         const QCPScatterStyle &style) const override;

  private:
    bool gerastert(QCPPainter *painter) const;
    void strecke(double x0, double y0, double x1, double y1) const;
    void zeilen(long spalte, long von, long bis) const;

    mutable QImage bild_;
    mutable std::vector<int> oben_, unten_; // per column: first and last row
    mutable QPixmap marke_;
    mutable QString markeSchluessel_;
};

} // namespace ui
