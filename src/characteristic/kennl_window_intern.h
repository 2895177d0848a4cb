#pragma once
// What the characteristic window's source files share and nobody else needs:
// the colours of the graphs, the overview's Y range, unit texts and the point
// markers.

#include "config/konfig.h"

#include <QColor>
#include <QString>

class QCPGraph;
class QCustomPlot;

namespace kennlinie::intern {

inline const QColor kRot(255, 0, 0);
inline const QColor kHellrot(255, 150, 150);
inline const QColor kBlau(0, 0, 255);
inline const QColor kHellblau(150, 150, 255);
inline const QColor kDunkelgruen(0, 110, 0);

// The overview's Y range leaves room around the frame of the visible range,
// so that a curve at 0 or 4095 is not hidden under the frame's edge.
constexpr double kKleinYMin = -250.0;
constexpr double kKleinYMax = 4345.0;
constexpr double kRahmenYMin = -120.0;
constexpr double kRahmenYMax = 4215.0;

inline QString u(const char *text) {
    return QString::fromUtf8(text);
}

// A channel's unit as the widgets show it.
QString einheit(const config::Einheit &e);

// A graph of point markers in the given colour.
QCPGraph *marker(QCustomPlot *p, const QColor &farbe);

} // namespace kennlinie::intern
