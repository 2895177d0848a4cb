#pragma once
// A QCPGraph that draws long, crowded one-pixel lines and many markers fast.
// An aliased one-pixel line whose keys do not decrease covers one run of rows
// in each pixel column it crosses; the graph gathers these runs on a canvas
// (SpaltenLeinwand) and puts the canvas down as one image. The raster
// engine's line stroker takes some ten times longer for the same pixels when
// thousands of segments stand on top of each other.
//
// Graphs that follow each other in a layer share one canvas: each adds its
// line as a layer of runs, and the canvas is put down once, before anything
// else is drawn (markers, a fill, a line the canvas cannot take, the next
// item of the layer). Lines of opaque colours only: the canvas writes each
// pixel in the colour of the last line over it, which is what drawing them
// one by one gives. Markers are drawn once into a small pixmap and then
// copied to each point. Antialiased lines, wide or dashed pens and vector
// output (PDF, printing) take QCustomPlot's own way.

#include <qcustomplot.h>

#include <QPixmap>
#include <QString>

namespace ui {

class SpaltenGraph : public QCPGraph {
  public:
    SpaltenGraph(QCPAxis *keyAxis, QCPAxis *valueAxis);

  protected:
    void draw(QCPPainter *painter) override;
    void drawFill(QCPPainter *painter, QVector<QPointF> *lines) const override;
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
    void drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                         const QCPScatterStyle &style) const override;

  private:
    bool gerastert(QCPPainter *painter) const;
    // Whether the next layerable drawn in this layer is a graph of this kind,
    // which then takes over the canvas.
    bool naechsterSammelt() const;

    mutable QPixmap marke_;
    mutable QString markeSchluessel_;
};

} // namespace ui
