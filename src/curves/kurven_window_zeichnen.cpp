// What the curve window's graph shows: the visible range (zoom, scroll bar),
// the curves thinned to the pixel columns, the time-base marks, the overview
// and its frame, and the preview layer with mark, drag previews and
// highlights.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"
#include "curves/kurven_zug.h"

#include "base/plot_ausduennen.h"
#include "ui/spalten_graph.h"
#include "ui/skalen_ticker.h"

#include <qcustomplot.h>

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace curves {

using namespace intern;

namespace {

double aktuelleDauer() {
    return zeitenVon(gKurvensatz.aktuell).start.back();
}

// A graph of the line, drawn with a cosmetic one-pixel pen: the raster
// engine strokes wider pens of long lines many times slower.
QCPGraph *linie(QCustomPlot *plot, const ui::Linienzug &z, const QColor &farbe, bool stufen, int spalten) {
    if (z.size() == 0)
        return nullptr;
    QCPGraph *g = new ui::SpaltenGraph(plot->xAxis, plot->yAxis);
    // The line comes already thinned to the pixel columns.
    g->setAdaptiveSampling(false);
    QPen stift(farbe, 1.0);
    stift.setCosmetic(true);
    g->setPen(stift);
    g->setLineStyle(stufen ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    // Smoothing edges only where single lines can be told apart: a crowded
    // line is drawn column by column, aliased.
    g->setAntialiased(ui::KantenGlaetten(z.size(), spalten));
    g->setData(QVector<double>(z.x.begin(), z.x.end()), QVector<double>(z.y.begin(), z.y.end()), true);
    return g;
}

} // namespace

// ---- The visible range -----------------------------------------------------

void KurvenWindow::sichtSetzen(Sicht s) {
    gKurvensatz.sichtStart = s.start;
    gKurvensatz.sichtEnde = s.ende;
    neuZeichnen();
}

void KurvenWindow::zoomPlus() {
    sichtSetzen(ZoomPlus({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}));
}

void KurvenWindow::zoomMinus() {
    sichtSetzen(ZoomMinus({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}));
}

void KurvenWindow::zoomMarkierung() {
    Markierung &m = gKurvensatz.markierung;
    if (!m.aktiv || m.ende <= m.start)
        return;
    const Sicht s{m.start, m.ende - 1.0};
    MarkierungAufheben(gKurvensatz);
    sichtSetzen(s);
}

void KurvenWindow::zoomGesamt() {
    sichtSetzen(ZoomGesamt(aktuelleDauer()));
}

void KurvenWindow::rollbalkenLosgelassen(int position) {
    const Sicht s = NachRollen({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, position, aktuelleDauer());
    gKurvensatz.sichtStart = s.start;
    gKurvensatz.sichtEnde = s.ende;
    neuZeichnen();
}

void KurvenWindow::rollbalkenSetzen() {
    const Rollbalken r = RollbalkenFuer({gKurvensatz.sichtStart, gKurvensatz.sichtEnde}, aktuelleDauer());
    QSignalBlocker b(rollbalken_);
    // A Qt scroll bar's thumb shows pageStep / (range + pageStep) of the
    // track; this page step makes it show the thumb size in percent.
    rollbalken_->setPageStep(r.groesse >= 100 ? 10000 : r.groesse * 100 / (100 - r.groesse));
    if (!rollbalken_->isSliderDown())
        rollbalken_->setValue(r.position);
}

// ---- Drawing -------------------------------------------------------------------

void KurvenWindow::yAchseEinrichten() {
    const Kurve &k = gKurvensatz.kurve();
    // The Y axis counts output codes, its labels speak the output's unit.
    auto ticker = grafik_->yAxis->ticker().dynamicCast<ui::SkalenTicker>();
    if (!ticker) {
        ticker = QSharedPointer<ui::SkalenTicker>::create();
        grafik_->yAxis->setTicker(ticker);
        grafik_->yAxis->setSubTicks(false);
    }
    const double offset = inEinheit(0);
    ticker->setSkala((inEinheit(kYMax) - offset) / kYMax, offset);
    grafik_->yAxis->setRange(k.yAnsichtMin, k.yAnsichtMax);
    grafik_->yAxis->setLabel(einheitText());
}

void KurvenWindow::kurveZeichnen(int index, bool aktuell) {
    const Kurve &k = gKurvensatz.kurven[static_cast<size_t>(index)];
    const bool linien = darstellung_ != kStufen;
    const bool stufen = darstellung_ != kLinien;
    const Bildbereich b{gKurvensatz.sichtStart, gKurvensatz.sichtEnde + 1.0,
                        std::max(grafik_->axisRect()->width(), 100)};
    const Zug z = zugBerechnen(k, zeitenVon(index).start, b, stufen || !aktuell);
    if (!aktuell) {
        // Background curves: lines only in "Linien", steps otherwise.
        if (darstellung_ == kLinien) {
            linie(grafik_, z.l, kDunkelcyan, false, b.spalten);
            linie(grafik_, z.le, kDunkelcyan, false, b.spalten);
        } else {
            linie(grafik_, z.s, kDunkelcyan, true, b.spalten);
            linie(grafik_, z.se, kDunkelcyan, true, b.spalten);
        }
        return;
    }
    if (stufen) {
        linie(grafik_, z.s, kBlau, true, b.spalten);
        linie(grafik_, z.se, kHellblau, true, b.spalten);
    }
    if (linien) {
        linie(grafik_, z.l, kRot, false, b.spalten);
        linie(grafik_, z.le, kHellrot, false, b.spalten);
    }
    if (QCPGraph *g = linie(grafik_, z.p, kRot, false, b.spalten / kMarkerBreite)) {
        g->setLineStyle(QCPGraph::lsNone);
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, kRot, kRot, kMarkerBreite));
    }
}

void KurvenWindow::zeitbasenZeichnen() {
    const Kurve &k = gKurvensatz.kurve();
    const double von = gKurvensatz.sichtStart;
    const double bis = gKurvensatz.sichtEnde + 1.0;
    auto name = [](int code) {
        const std::string_view n = ZeitbasisName(code);
        return QString::fromUtf8(n.data(), static_cast<int>(n.size()));
    };
    auto beschriften = [&](double t, const QString &text) {
        auto *label = new QCPItemText(grafik_);
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords(t, 0.0);
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(text);
        label->setColor(Qt::black);
        label->setClipToAxisRect(true);
    };
    beschriften(0.0, name(k.punkte[0].zeitbasis));
    for (int i = 1; i <= LetzterIndex(k); ++i) {
        const int zb = k.punkte[static_cast<size_t>(i)].zeitbasis;
        if (zb == k.punkte[static_cast<size_t>(i) - 1].zeitbasis)
            continue;
        const double t = Startzeit(k, i);
        if (t < von || t > bis)
            continue;
        auto *strich = new QCPItemStraightLine(grafik_);
        strich->setPen(QPen(kGelb, 2));
        strich->point1->setCoords(t, 0);
        strich->point2->setCoords(t, 1);
        beschriften(t, name(zb));
    }
}

void KurvenWindow::neuZeichnen() {
    Kurvensatz &ks = gKurvensatz;
    static std::uint64_t durchgaenge = 0;
    gDurchgang = ++durchgaenge;
    vorschau_.clear();
    vorschauAnzahl_ = 0;
    hervorgehoben_ = nullptr;
    markierung_ = nullptr;
    grafik_->clearGraphs();
    grafik_->clearItems();
    grafik_->xAxis->setRange(ks.sichtStart, ks.sichtEnde + 1.0);
    for (int i = 0; i < kAnzahlKurven; ++i)
        if (i != ks.aktuell && hintergrund_[static_cast<size_t>(i)])
            kurveZeichnen(i, false);
    yAchseEinrichten();
    kurveZeichnen(ks.aktuell, true);
    if (modus_ == Grafikmodus::ZeitbasisAnzeigen)
        zeitbasenZeichnen();
    markierungZeichnen();
    auswahlZeichnen();
    grafik_->replot();
    uebersichtZeichnen();
    anzeigenAktualisieren();
    rollbalkenSetzen();
    gDurchgang = 0;
}

void KurvenWindow::uebersichtZeichnen() {
    Kurvensatz &ks = gKurvensatz;
    const double dauer = aktuelleDauer();
    const int breite = uebersicht_->axisRect()->width();
    std::vector<int> gezeigt;
    for (int i = 0; i < kAnzahlKurven; ++i)
        if (i != ks.aktuell && hintergrund_[static_cast<size_t>(i)])
            gezeigt.push_back(i);
    gezeigt.push_back(ks.aktuell);
    // Zooming and scrolling only move the frame: the curves are drawn again
    // only when what they show has changed.
    std::vector<std::int64_t> stand{breite};
    for (int i : gezeigt) {
        stand.push_back(i);
        stand.push_back(static_cast<std::int64_t>(zeitenVon(i).stand));
    }
    const bool neu = stand != uebersichtStand_ || !uebersichtRahmen_;
    if (neu) {
        uebersichtStand_ = std::move(stand);
        uebersicht_->clearGraphs();
        uebersicht_->clearItems();
        uebersicht_->xAxis->setRange(0.0, std::max(dauer, 1.0));
        const Bildbereich b{0.0, dauer, breite};
        for (int i : gezeigt) {
            const Zug z = zugBerechnen(ks.kurven[static_cast<size_t>(i)], zeitenVon(i).start, b, false);
            const QColor farbe = i == ks.aktuell ? kBlau : kDunkelcyan;
            linie(uebersicht_, z.l, farbe, false, b.spalten);
            linie(uebersicht_, z.le, farbe, false, b.spalten);
        }
        uebersichtRahmen_ = new QCPItemRect(uebersicht_);
        uebersichtRahmen_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        uebersichtRahmen_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        uebersichtRahmen_->setPen(QPen(kRot, 2));
        uebersichtRahmen_->setLayer(kVorschauEbene);
    }
    uebersichtRahmen_->topLeft->setCoords(ks.sichtStart, 0.0);
    uebersichtRahmen_->bottomRight->setCoords(ks.sichtEnde + 1.0, 1.0);
    if (neu)
        uebersicht_->replot();
    else
        uebersicht_->layer(kVorschauEbene)->replot();
}

void KurvenWindow::markierungZeichnen() {
    const Markierung &m = gKurvensatz.markierung;
    if (!m.aktiv) {
        if (markierung_)
            grafik_->removeItem(markierung_);
        markierung_ = nullptr;
        return;
    }
    if (!markierung_) {
        markierung_ = new QCPItemRect(grafik_);
        markierung_->setLayer(kVorschauEbene);
        markierung_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        markierung_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        markierung_->setPen(QPen(kGruen, 2));
        QColor fuellung = kGruen;
        fuellung.setAlpha(40);
        markierung_->setBrush(fuellung);
    }
    markierung_->topLeft->setCoords(std::min(m.start, m.ende), 0.0);
    markierung_->bottomRight->setCoords(std::max(m.start, m.ende), 1.0);
}

void KurvenWindow::vorschauZeigen() {
    grafik_->layer(kVorschauEbene)->replot();
}

// A drag reuses its preview lines: adding items to the preview layer would
// make the plot redraw every layer instead of that one.
void KurvenWindow::vorschauLoeschen() {
    for (QCPAbstractItem *i : vorschau_)
        i->setVisible(false);
    vorschauAnzahl_ = 0;
}

void KurvenWindow::vorschauLinie(double x0, double y0, double x1, double y1, const QColor &farbe) {
    QCPItemLine *l = nullptr;
    if (vorschauAnzahl_ < vorschau_.size()) {
        l = static_cast<QCPItemLine *>(vorschau_[vorschauAnzahl_]);
    } else {
        l = new QCPItemLine(grafik_);
        l->setLayer(kVorschauEbene);
        vorschau_.append(l);
    }
    ++vorschauAnzahl_;
    l->setVisible(true);
    l->setPen(QPen(farbe, 1.5, Qt::DashLine));
    l->start->setCoords(x0, y0);
    l->end->setCoords(x1, y1);
}

void KurvenWindow::hervorhebungSegment(int segment) {
    if (hervorgehoben_) {
        grafik_->removeItem(hervorgehoben_);
        hervorgehoben_ = nullptr;
    }
    if (segment >= 0) {
        const Kurve &k = gKurvensatz.kurve();
        const int letzter = LetzterIndex(k);
        auto *l = new QCPItemLine(grafik_);
        l->setLayer(kVorschauEbene);
        l->setPen(QPen(kGelb, 3));
        l->start->setCoords(Startzeit(k, segment), k.punkte[static_cast<size_t>(segment)].y);
        l->end->setCoords(Startzeit(k, segment) + Segmentdauer(k, segment),
                          segment == letzter ? k.punkte[0].y : k.punkte[static_cast<size_t>(segment) + 1].y);
        hervorgehoben_ = l;
    }
    vorschauZeigen();
}

void KurvenWindow::hervorhebungPunkt(int punkt) {
    if (hervorgehoben_) {
        grafik_->removeItem(hervorgehoben_);
        hervorgehoben_ = nullptr;
    }
    if (punkt >= 0) {
        const Kurve &k = gKurvensatz.kurve();
        auto *m = new QCPItemTracer(grafik_);
        m->setLayer(kVorschauEbene);
        m->setStyle(QCPItemTracer::tsCircle);
        m->setSize(12);
        m->setPen(QPen(kRot, 2));
        m->position->setCoords(Startzeit(k, punkt), k.punkte[static_cast<size_t>(punkt)].y);
        hervorgehoben_ = m;
    }
    vorschauZeigen();
}

} // namespace curves
