#include "ui/grafik_bild.h"

#include "ui/dialogs.h"

#include <qcustomplot.h>

#include <cmath>

namespace ui {

bool GrafikSchreiben(QCustomPlot &plot, const std::string &pfad, int breite, int hoehe) {
    const QString datei = QString::fromStdString(pfad);
    return datei.endsWith(".pdf", Qt::CaseInsensitive) ? plot.savePdf(datei, breite, hoehe)
                                                      : plot.savePng(datei, breite, hoehe);
}

BildErgebnis GrafikBildSpeichern(QCustomPlot &plot) {
    const auto pfad = dialogs().selectFile("Bild speichern (PNG oder PDF)", "*.png", FileMode::Save);
    if (!pfad)
        return BildErgebnis::Abgebrochen;
    std::vector<Field> groesse = {{"Breite [Pixel]", static_cast<double>(plot.width()), 50, 10000, 0},
                                  {"Höhe [Pixel]", static_cast<double>(plot.height()), 50, 10000, 0}};
    if (!dialogs().editFields("Bildgröße", groesse))
        return BildErgebnis::Abgebrochen;
    const int breite = static_cast<int>(std::lround(groesse[0].value));
    const int hoehe = static_cast<int>(std::lround(groesse[1].value));
    return GrafikSchreiben(plot, *pfad, breite, hoehe) ? BildErgebnis::Gespeichert : BildErgebnis::Fehler;
}

} // namespace ui
