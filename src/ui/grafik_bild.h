#pragma once
// "Bild speichern" for any graph of the program: the picture as PNG or PDF
// (by the file's extension), at the graph's size or one the user chooses;
// and printing it.

#include <memory>
#include <string>

class QCustomPlot;
class QPrinter;
class QWidget;

namespace ui {

// Writes the plot as PDF when the path ends in ".pdf" (any case), else as
// PNG, at breite x hoehe pixels (0: the plot's size). False when the file
// could not be written.
bool GrafikSchreiben(QCustomPlot &plot, const std::string &pfad, int breite = 0, int hoehe = 0);

enum class BildErgebnis { Gespeichert, Abgebrochen, Fehler };

// What the editor windows say when writing the picture or printing failed.
inline constexpr const char *kTextBildFehler = "Das Bild konnte nicht gespeichert werden.";
inline constexpr const char *kTextDruckFehler = "Die Grafik konnte nicht gedruckt werden.";

// Asks through ui::dialogs() for the file ("Bild speichern (PNG oder PDF)",
// "*.png;*.pdf": either type, PNG for a name without one) and then for the size ("Bildgröße": width and height in pixels,
// the plot's size offered), and writes the picture.
BildErgebnis GrafikBildSpeichern(QCustomPlot &plot);

// Prints the plot on one page of drucker, as large as the page allows with
// the plot's proportions kept. False when the printer could not start.
bool GrafikDrucken(QCustomPlot &plot, QPrinter &drucker);

// "Drucken ...": the system's print dialog over eltern for drucker (the
// program keeps one, so the choices stay for the next print), then the page.
BildErgebnis GrafikDruckenMitDialog(QCustomPlot &plot, QWidget *eltern, QPrinter &drucker);

// "Grafik als Bild speichern ..." and "Grafik drucken ..." of a window: the
// picture or the page of its graph, and kTextBildFehler / kTextDruckFehler
// under "Fehler" when that failed. It keeps one printer, so the choices made
// in the print dialog stay for the next print.
class GrafikAusgabe {
  public:
    GrafikAusgabe();
    ~GrafikAusgabe();
    void bildSpeichern(QCustomPlot &plot);
    void drucken(QCustomPlot &plot, QWidget *eltern);
    QPrinter &drucker();

  private:
    std::unique_ptr<QPrinter> drucker_;
};

} // namespace ui
