#pragma once
// The direct I/O window's own items of its "Datei" menu: "Log-Datei anzeigen
// ..." (the log viewer) and "Diagramm als Bild speichern ..." (the strip
// chart as PNG or PDF).

class QCustomPlot;

namespace ui {
class ChildWindow;
}

namespace direct {

// The picture of the strip chart could not be written.
constexpr int kFehlerDiagrammBild = -301346;

// Adds both items above "Beenden"; they do nothing in direct-help mode.
void DateiMenueErweitern(ui::ChildWindow &fenster, QCustomPlot &diagramm);

} // namespace direct
