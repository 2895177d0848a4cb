#pragma once
// Aliased one-pixel lines gathered as runs of rows per pixel column, one
// layer per line, and written into an image in one pass. A line whose keys
// do not decrease lights one run of rows in each column it crosses, so a
// layer is two numbers per column however many segments it holds; the
// image is written row by row, each pixel once, in the colour of the last
// layer that covers it. No widgets: the plot graph that uses it decides
// when to put the image down.

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <vector>

namespace ui {

class SpaltenLeinwand {
  public:
    // One line's runs: per column its first and last row.
    class Lage {
      public:
        // The rows the aliased line from (x0, y0) to (x1, y1) lights, as the
        // raster engine picks them; coordinates in pixels of the canvas.
        void strecke(double x0, double y0, double x1, double y1);

      private:
        friend class SpaltenLeinwand;
        void zeilen(long spalte, long von, long bis);

        QRgb farbe_ = 0;
        int hoehe_ = 0;
        std::vector<int> oben_, unten_;
    };

    // Starts anew with a canvas of the given size in pixels, no layers.
    void beginnen(int breite, int hoehe);
    int breite() const { return breite_; }
    int hoehe() const { return hoehe_; }

    // A new layer on top of the others, in the given colour (premultiplied).
    Lage &neueLage(QRgb farbe);

    // Writes the part of `bild` (at least the canvas's size, 32-bit
    // premultiplied) that the layers cover: the top layer's colour where a
    // layer covers a pixel, clear elsewhere. Returns that part; empty when
    // nothing is covered. Pixels outside it are left as they were.
    QRect schreiben(QImage &bild);

  private:
    int breite_ = 0, hoehe_ = 0;
    std::vector<Lage> lagen_; // the first benutzt_ are in use, the rest kept for reuse
    std::size_t benutzt_ = 0;
};

} // namespace ui
