/*
 * Adds the two extra Datei menu items, each wired to a handler that does nothing while gHilfeAktiv
 * is set. The chart is captured by reference, so it must outlive the window's connections.
 */
#include "direct/direkt_datei.h"

#include "base/services.h"
#include "device/errors.h"
#include "direct/log_ansicht.h"
#include "ui/child_window.h"
#include "ui/grafik_bild.h"

#include <QAction>

namespace direct {

void DateiMenueErweitern(ui::ChildWindow &fenster, QCustomPlot &diagramm) {
    QAction *log = fenster.addDateiAction(QString::fromUtf8("Log-Datei anzeigen ..."));
    log->setObjectName("LOGANZEIGEN");
    QObject::connect(log, &QAction::triggered, &fenster, [&fenster] {
        if (!gHilfeAktiv)
            LogDateiAnzeigen(&fenster);
    });
    QAction *bild = fenster.addDateiAction(QString::fromUtf8("Diagramm als Bild speichern ..."));
    bild->setObjectName("DIAGRAMMSPEICHERN");
    QObject::connect(bild, &QAction::triggered, &fenster, [&diagramm] {
        // Only a Fehler result raises a popup; any other BildErgebnis passes without one.
        if (!gHilfeAktiv && ui::GrafikBildSpeichern(diagramm) == ui::BildErgebnis::Fehler)
            QEL_Fehlerpopup(kFehlerDiagrammBild);
    });
}

} // namespace direct
