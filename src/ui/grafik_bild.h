#pragma once
// "Bild speichern" for any graph of the program: the picture as PNG or PDF
// (by the file's extension), at the graph's size or one the user chooses.

#include <string>

class QCustomPlot;

namespace ui {

// Writes the plot as PDF when the path ends in ".pdf" (any case), else as
// PNG, at breite x hoehe pixels (0: the plot's size). False when the file
// could not be written.
bool GrafikSchreiben(QCustomPlot &plot, const std::string &pfad, int breite = 0, int hoehe = 0);

enum class BildErgebnis { Gespeichert, Abgebrochen, Fehler };

// Asks through ui::dialogs() for the file ("Bild speichern (PNG oder PDF)",
// "*.png") and then for the size ("Bildgröße": width and height in pixels,
// the plot's size offered), and writes the picture.
BildErgebnis GrafikBildSpeichern(QCustomPlot &plot);

} // namespace ui
