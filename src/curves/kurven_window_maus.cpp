// The graph under the mouse: the graph modes, and what a press, a drag and
// the release do in each. A drag shows its preview (kurven_window_zeichnen.cpp);
// the release is one edit of the model.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"

#include "base/services.h"
#include "ui/number_field.h"

#include "ui/grafik_navigation.h"

#include <qcustomplot.h>

#include <QAction>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include <cmath>

namespace curves {

using namespace intern;

// Help mode blocks all three handlers. Only a press inside the axis rect opens a drag (ziehen_);
// moves and the release then take any position.
void KurvenWindow::mausVerbinden() {
    // Graph events: a left press starts a drag, the release commits.
    connect(grafik_, &QCustomPlot::mousePress, this, [this](QMouseEvent *ev) {
        double x = 0, y = 0;
        // inGrafik fills x and y even for a point outside; only its result decides whether the
        // press starts a drag.
        if (gHilfeAktiv || ev->button() != Qt::LeftButton || !inGrafik(ev->pos(), x, y))
            return;
        grafikDruecken(x, y);
    });
    connect(grafik_, &QCustomPlot::mouseMove, this, [this](QMouseEvent *ev) {
        double x = 0, y = 0;
        // The button that moves the mouse is not reported, so buttons() is checked for a left
        // button still held.
        if (gHilfeAktiv || !ziehen_ || !(ev->buttons() & Qt::LeftButton))
            return;
        // The result is ignored: a drag that leaves the plot goes on at the clamped edge
        // coordinate.
        inGrafik(ev->pos(), x, y);
        grafikZiehen(x, y);
    });
    connect(grafik_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent *ev) {
        double x = 0, y = 0;
        if (gHilfeAktiv || !ziehen_ || ev->button() != Qt::LeftButton)
            return;
        inGrafik(ev->pos(), x, y);
        // "Punkt %d" and "Gerade %d" open beside the mouse.
        const QPoint g = ev->globalPosition().toPoint();
        // maus_ is set only for the length of grafikLoslassen, so a dialog opened later finds no
        // stale screen position.
        maus_ = ui::ScreenPoint{g.x(), g.y()};
        grafikLoslassen(x, y);
        maus_.reset();
    });
}

// ---- Graph modes -------------------------------------------------------------

void KurvenWindow::setModus(Grafikmodus m) {
    modus_ = m;
    // The action array is indexed by the enum value, so it must follow the order of Grafikmodus.
    modusAktion_[static_cast<size_t>(m)]->setChecked(true);
    if (m != Grafikmodus::Markieren)
        MarkierungAufheben(gKurvensatz);
    // Dropping an open drag means a release in the new mode commits nothing.
    ziehen_ = false;
    neuZeichnen();
}

// ---- Graph events ------------------------------------------------------------

bool KurvenWindow::inGrafik(const QPoint &p, double &x, double &y) const {
    const QRect r = grafik_->axisRect()->rect();
    // The pixel is clamped to the axis rect before conversion. Example: a rect from 50 to 650 and
    // p.x = 20 gives the coordinate at pixel 50.
    x = grafik_->xAxis->pixelToCoord(std::clamp(p.x(), r.left(), r.right()));
    y = grafik_->yAxis->pixelToCoord(std::clamp(p.y(), r.top(), r.bottom()));
    return r.contains(p);
}

void KurvenWindow::grafikDruecken(double x, double y) {
    ziehen_ = true;
    // ersterZug_ lets the first grafikZiehen call of a press pick the point or open the menu.
    ersterZug_ = true;
    verschiebePunkt_ = -1;
    grafikZiehen(x, y);
}

void KurvenWindow::grafikZiehen(double x, double y) {
    Kurvensatz &ks = gKurvensatz;
    const bool erster = ersterZug_;
    // Cleared at once, so only the call made from grafikDruecken sees erster as true.
    ersterZug_ = false;
    yRaster_->uebernehmen();
    const double raster = yRaster_->value();
    switch (modus_) {
    case Grafikmodus::ZeitbasisAnzeigen: {
        koordinatenZeigen(x, y);
        const Kurve &k = ks.kurve();
        const std::string_view name =
            ZeitbasisName(k.punkte[static_cast<size_t>(SegmentIndex(k, x))].zeitbasis);
        koordinaten_[5]->setText(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        break;
    }
    case Grafikmodus::PunktZeichnen: {
        const Linie l = PunktZeichnenVorschau(ks, x, y, zeitbasis(), raster);
        vorschauLoeschen();
        vorschauLinie(l.x0, l.y0, l.x1, l.y1, kRot);
        // The fields show the previewed end point, not the raw mouse position.
        koordinatenZeigen(l.x1, l.y1);
        vorschauZeigen();
        break;
    }
    case Grafikmodus::Markieren:
        MarkierenZiehen(ks, x, erster);
        markierungZeichnen();
        vorschauZeigen();
        break;
    case Grafikmodus::PunktVerschieben: {
        const Plotflaeche plot{grafik_->axisRect()->width(), grafik_->axisRect()->height()};
        // The nearest point is chosen once per press and also becomes gewaehlterPunkt_ for the
        // arrow keys. If it is -1, the drag draws nothing and the release commits nothing.
        if (erster)
            gewaehlterPunkt_ = verschiebePunkt_ = NaechsterPunkt(ks, x, y, plot);
        if (verschiebePunkt_ < 0)
            break;
        const Kurve &k = ks.kurve();
        const Verschiebeziel z = PunktVerschiebenZiel(ks, verschiebePunkt_, x, y, raster);
        // For point 0, p is also 0, but the left line is skipped below.
        const int p = std::max(verschiebePunkt_ - 1, 0);
        const int n = std::min(verschiebePunkt_ + 1, LetzterIndex(k));
        vorschauLoeschen();
        // The neighbours of the last point: its own closing segment runs to point 0.
        const double tn = verschiebePunkt_ == LetzterIndex(k) ? Kurvendauer(k) : Startzeit(k, n);
        const double yn =
            verschiebePunkt_ == LetzterIndex(k) ? k.punkte[0].y : k.punkte[static_cast<size_t>(n)].y;
        if (verschiebePunkt_ > 0)
            vorschauLinie(Startzeit(k, p), k.punkte[static_cast<size_t>(p)].y, z.zeit, z.y, kRot);
        vorschauLinie(z.zeit, z.y, tn, yn, kRot);
        koordinatenZeigen(z.zeit, z.y);
        vorschauZeigen();
        break;
    }
    case Grafikmodus::ZeitbasisAendern:
        // The pop-up menu opens once per press.
        if (erster) {
            // The drag ends here, so the following moves and the release return at once.
            ziehen_ = false;
            fehlerZeigen(ZeitbasisAendern(ks, x));
            neuZeichnen();
        }
        break;
    default:
        break;
    }
}

void KurvenWindow::grafikLoslassen(double x, double y) {
    Kurvensatz &ks = gKurvensatz;
    if (!ziehen_)
        return;
    // Cleared first, so each press commits at most one edit.
    ziehen_ = false;
    vorschauLoeschen();
    yRaster_->uebernehmen();
    const double raster = yRaster_->value();
    const Plotflaeche plot{grafik_->axisRect()->width(), grafik_->axisRect()->height()};
    // 0 means no error; Markieren and the default case leave it at 0.
    int fehler = 0;
    switch (modus_) {
    case Grafikmodus::GeradenlaengeAendern:
        fehler = GeradenlaengeAendern(ks, x, maus_);
        break;
    case Grafikmodus::GeradeTeilen:
        fehler = GeradeTeilen(ks, x);
        break;
    case Grafikmodus::PunktAufloesen:
        fehler = PunktAufloesen(ks, x, y, plot);
        break;
    case Grafikmodus::PunktZeichnen:
        fehler = PunktZeichnen(ks, x, y, zeitbasis(), raster);
        break;
    case Grafikmodus::Markieren:
        MarkierenLoslassen(ks, x);
        break;
    case Grafikmodus::PunktVerschieben:
        if (verschiebePunkt_ >= 0)
            fehler = PunktVerschieben(ks, verschiebePunkt_, x, y, raster);
        // Reset even after a commit, so the next press picks a point afresh.
        verschiebePunkt_ = -1;
        break;
    case Grafikmodus::Punktkoordinaten:
        fehler = PunktkoordinatenAendern(ks, x, y, plot, maus_);
        break;
    default:
        break;
    }
    fehlerZeigen(fehler);
    // Each release may have added to the undo ring, so the undo and redo state is refreshed every
    // time.
    undoStatus();
    neuZeichnen();
}

void KurvenWindow::koordinatenZeigen(double x, double y) {
    // A time left of 0 is shown as 0. Fields 0..3 take hours, minutes, seconds and milliseconds,
    // and field 4 takes y in the output unit.
    const Zeitangabe z = ZeitZerlegen(std::max(0.0, x));
    koordinaten_[0]->setText(QString::number(z.stunden, 'f', 0));
    koordinaten_[1]->setText(QString::number(z.minuten, 'f', 0));
    koordinaten_[2]->setText(QString::number(z.sekunden, 'f', 0));
    koordinaten_[3]->setText(QString::number(z.millisekunden, 'f', 2));
    koordinaten_[4]->setText(QString::number(inEinheit(y), 'f', stellen()) + " " + einheitText());
}

// ---- Looking around: the wheel, view drags, the overview -----------------------

namespace {

// The end of the view a new curve shows (0..200 ms).
constexpr double kNeueSichtEnde = 200.0;

} // namespace

void KurvenWindow::navigationVerbinden() {
    // The wheel and view drags on the graph; a Ctrl+left press taken here is
    // not a press of the graph mode.
    navigation_ = new ui::GrafikNavigation(grafik_);
    navigation_->aktiv = [] { return !gHilfeAktiv; };
    navigation_->rad = [this](double x, int rasten) { radZoomen(x, rasten); };
    navigation_->ziehenBeginnt = [this] {
        // The view and its limit are frozen at the press, so every step shifts that start view by
        // the drag's total delta instead of piling up.
        sichtBeiDruck_ = {gKurvensatz.sichtStart, gKurvensatz.sichtEnde};
        grenzeBeiDruck_ = sichtGrenze();
        grafik_->setCursor(Qt::ClosedHandCursor);
    };
    navigation_->ziehen = [this](double delta) {
        const ui::Ausschnitt a =
            ui::Verschoben({sichtBeiDruck_.start, sichtBeiDruck_.ende}, delta, grenzeBeiDruck_);
        sichtSetzen({a.von, a.bis});
    };
    uebersichtNavigation_ = new ui::GrafikNavigation(uebersicht_);
    uebersichtNavigation_->aktiv = [] { return !gHilfeAktiv; };
    uebersichtNavigation_->klick = [this](double x) { uebersichtKlick(x); };
    uebersicht_->setCursor(Qt::PointingHandCursor);

}

double KurvenWindow::sichtGrenze() const {
    // Example: a duration of 100 ms with the view ending at 150 gives a limit of 200; a duration
    // of 1000 ms gives 999 unless the view ends later.
    return std::max({Kurvendauer(gKurvensatz.kurve()) - 1.0, gKurvensatz.sichtEnde, kNeueSichtEnde});
}

void KurvenWindow::radZoomen(double x, int rasten) {
    if (rasten == 0)
        return;
    const ui::Ausschnitt a = ui::UmPunktZoomen({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, x,
                                               std::pow(ui::kRadFaktor, -rasten), sichtGrenze());
    sichtSetzen({a.von, a.bis});
}

void KurvenWindow::uebersichtKlick(double x) {
    const ui::Ausschnitt a = ui::Zentriert({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, x, sichtGrenze());
    // Redraws only when centring actually moved the view, for instance not when the limit already
    // pins it.
    if (a.von != gKurvensatz.sichtStart || a.bis != gKurvensatz.sichtEnde)
        sichtSetzen({a.von, a.bis});
}

} // namespace curves
