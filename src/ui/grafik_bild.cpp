/*
 * Turns a QCustomPlot into a picture file or a printed page. GrafikBildSpeichern asks for the
 * path, then the size, and hands both to GrafikSchreiben. GrafikDruckenMitDialog picks the page
 * orientation, runs the print dialog and then GrafikDrucken. GrafikAusgabe wraps both, reports
 * only Fehler (a cancel stays silent) and creates its printer once.
 */
#include "ui/grafik_bild.h"

#include "base/dialogs.h"

#include <qcustomplot.h>

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace ui {

bool GrafikSchreiben(QCustomPlot &plot, const std::string &pfad, int breite, int hoehe) {
    const QString datei = QString::fromStdString(pfad);
    return datei.endsWith(".pdf", Qt::CaseInsensitive) ? plot.savePdf(datei, breite, hoehe)
                                                      : plot.savePng(datei, breite, hoehe);
}

BildErgebnis GrafikBildSpeichern(QCustomPlot &plot) {
    const auto pfad = dialogs().selectFile("Bild speichern (PNG oder PDF)", "*.png;*.pdf", FileMode::Save);
    if (!pfad)
        return BildErgebnis::Abgebrochen;
    std::vector<Field> groesse = {{"Breite [Pixel]", static_cast<double>(plot.width()), 50, 10000, 0},
                                  {"Höhe [Pixel]", static_cast<double>(plot.height()), 50, 10000, 0}};
    if (!dialogs().editFields("Bildgröße", groesse))
        return BildErgebnis::Abgebrochen;
    // Rounds the entered values to the nearest whole pixel.
    const int breite = static_cast<int>(std::lround(groesse[0].value));
    const int hoehe = static_cast<int>(std::lround(groesse[1].value));
    return GrafikSchreiben(plot, *pfad, breite, hoehe) ? BildErgebnis::Gespeichert : BildErgebnis::Fehler;
}

bool GrafikDrucken(QCustomPlot &plot, QPrinter &drucker) {
    QCPPainter maler;
    if (!maler.begin(&drucker))
        return false;
    maler.setMode(QCPPainter::pmVectorized);
    maler.setMode(QCPPainter::pmNoCaching);
    const QRect seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    // At least 1, so a plot without size yet cannot cause a division by zero.
    const int breite = std::max(1, plot.width());
    const int hoehe = std::max(1, plot.height());
    // The plot laid out at its screen size, scaled onto the page.
    const double faktor = std::min(static_cast<double>(seite.width()) / breite,
                                   static_cast<double>(seite.height()) / hoehe);
    maler.scale(faktor, faktor);
    plot.toPainter(&maler, breite, hoehe);
    return maler.end();
}

BildErgebnis GrafikDruckenMitDialog(QCustomPlot &plot, QWidget *eltern, QPrinter &drucker) {
    // Set before the dialog opens, so a wide plot starts in landscape and the user can still
    // change it.
    drucker.setPageOrientation(plot.width() >= plot.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle(QString::fromUtf8("Grafik drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return BildErgebnis::Abgebrochen;
    return GrafikDrucken(plot, drucker) ? BildErgebnis::Gespeichert : BildErgebnis::Fehler;
}

GrafikAusgabe::GrafikAusgabe() = default;
GrafikAusgabe::~GrafikAusgabe() = default;

void GrafikAusgabe::bildSpeichern(QCustomPlot &plot) {
    if (GrafikBildSpeichern(plot) == BildErgebnis::Fehler)
        dialogs().message("Fehler", kTextBildFehler);
}

QPrinter &GrafikAusgabe::drucker() {
    // Created on first use and then kept, so the choices made in the print dialog carry over to
    // the next print.
    if (!drucker_)
        drucker_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *drucker_;
}

void GrafikAusgabe::drucken(QCustomPlot &plot, QWidget *eltern) {
    if (GrafikDruckenMitDialog(plot, eltern, drucker()) == BildErgebnis::Fehler)
        dialogs().message("Fehler", kTextDruckFehler);
}

} // namespace ui
