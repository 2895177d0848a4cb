#pragma once
// What the curve window's source files share and nobody else needs: the
// colours of the graph, the name of its preview layer and the current
// output's unit. Include it after the model headers (their undo ring has
// "slots", which Qt defines as a macro).

#include <QColor>
#include <QString>

namespace curves::intern {

inline const QColor kDunkelcyan(0, 139, 139);
inline const QColor kRot(255, 0, 0);
inline const QColor kBlau(0, 0, 255);
inline const QColor kHellrot(255, 150, 150);
inline const QColor kHellblau(150, 150, 255);
// Pure yellow vanishes on the white plot; this one still reads as yellow.
inline const QColor kGelb(230, 200, 0);
inline const QColor kGruen(0, 170, 0);

// Previews, the mark, highlights and the overview's frame live on a layer of
// this name above the curves: a drag redraws that layer, not the curves.
constexpr const char *kVorschauEbene = "vorschau";

inline QString u(const char *text) {
    return QString::fromUtf8(text);
}

// A code of the current curve's output in the output's unit, the unit's text,
// and the decimals that still tell neighbouring codes apart in it.
double inEinheit(double code);
QString einheitText();
int stellen();

} // namespace curves::intern
