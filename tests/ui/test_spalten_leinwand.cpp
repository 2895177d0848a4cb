// The canvas writes, row by row and several columns at a time, what
// drawing its layers one by one into a clear image gives: each covered
// pixel in the colour of the last layer over it, clear elsewhere inside the
// part it reports, and nothing outside that part. Checked against that
// plain reading over random layers on canvases of every width up to some
// past the vector width, so that every tail length occurs. The layers are
// made of upright strokes, whose rows are plain to reckon (the tracing of
// slanted lines is test_spalten_graph's matter).

#include "ui/spalten_leinwand.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr QRgb kAlt = 0xff123456; // what the image held before

} // namespace

TEST(SpaltenLeinwand, WritesWhatDrawingTheLayersOneByOneGives) {
    std::mt19937 zufall(7);
    for (int breite = 1; breite <= 37; ++breite) {
        for (int runde = 0; runde < 8; ++runde) {
            const int hoehe = 1 + static_cast<int>(zufall() % 24);
            const int lagen = 1 + static_cast<int>(zufall() % 4);
            std::uniform_real_distribution<double> y(-4.0, hoehe + 4.0);
            ui::SpaltenLeinwand leinwand;
            leinwand.beginnen(breite, hoehe);
            // deckt[l][c][r]: layer l covers row r of column c.
            std::vector<std::vector<std::vector<bool>>> deckt(lagen);
            std::vector<QRgb> farben;
            for (int l = 0; l < lagen; ++l) {
                const QRgb farbe = 0xff000000u | (zufall() & 0xffffffu);
                farben.push_back(farbe);
                ui::SpaltenLeinwand::Lage &lage = leinwand.neueLage(farbe);
                deckt[l].assign(breite, std::vector<bool>(hoehe, false));
                // Some columns get one or two strokes, some none; a layer may
                // stay empty or lie wholly outside the rows.
                for (int c = 0; c < breite; ++c) {
                    const int striche = static_cast<int>(zufall() % 5) - 2;
                    int oben = 1 << 20, unten = -(1 << 20);
                    for (int s = 0; s < striche; ++s) {
                        const double a = y(zufall), b = y(zufall);
                        lage.strecke(c + 0.5, a, c + 0.5, b);
                        oben = std::min(oben, static_cast<int>(std::floor(std::min(a, b))));
                        unten = std::max(unten, static_cast<int>(std::floor(std::max(a, b))));
                    }
                    for (int r = std::max(oben, 0); r <= std::min(unten, hoehe - 1); ++r)
                        deckt[l][c][r] = true;
                }
            }

            QImage bild(breite + 5, hoehe + 3, QImage::Format_ARGB32_Premultiplied);
            bild.fill(kAlt);
            const QRect teil = leinwand.schreiben(bild);
            QRect erwartet;
            for (int c = 0; c < breite; ++c)
                for (int r = 0; r < hoehe; ++r)
                    for (int l = 0; l < lagen; ++l)
                        if (deckt[l][c][r])
                            erwartet |= QRect(c, r, 1, 1);
            ASSERT_EQ(teil, erwartet) << "width " << breite << " round " << runde;
            for (int c = 0; c < bild.width(); ++c)
                for (int r = 0; r < bild.height(); ++r) {
                    QRgb soll = kAlt;
                    if (teil.contains(c, r)) {
                        soll = 0;
                        for (int l = 0; l < lagen; ++l)
                            if (deckt[l][c][r])
                                soll = farben[l];
                    }
                    ASSERT_EQ(bild.pixel(c, r), soll)
                        << "pixel " << c << "," << r << " width " << breite << " round " << runde;
                }
        }
    }
}
