// What the curve window's graph shows: the visible range (zoom, scroll bar),
// the curves thinned to the pixel columns, the time-base marks, the overview
// and its frame, and the preview layer with mark, drag previews and
// highlights.

// The model first: its undo ring has "slots", which Qt defines as a macro.
#include "curves/kurven_edit.h"
#include "curves/kurven_model.h"

#include "curves/kurven_window.h"
#include "curves/kurven_window_intern.h"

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

// What one plot shows: its key range and how many pixel columns it has.
struct Bildbereich {
    double von = 0.0;
    double bis = 0.0;
    int spalten = 0;
};

// Point markers are 6 pixels wide: the four a column keeps per marker width
// show all there is.
constexpr int kMarkerBreite = 6;

// Lines, steps and points of one curve as the plot needs them; the closing
// segment (last point back to point 0) is kept apart so it can be drawn in
// its own colours.
struct Zug {
    ui::Linienzug l, s;   // lines, steps
    ui::Linienzug le, se; // the closing segment
    ui::Linienzug p;      // the points
};

// Start times of a curve's segments, the last entry its duration. Kept per
// curve slot and built again only when the curve's points change, so a zoom
// or scroll finds its first visible segment without walking the curve; the
// stamp tells the overview whether what it drew is still current.
struct Zeiten {
    Punkte punkte;
    std::vector<double> start;
    std::uint64_t stand = 0;
    std::uint64_t geprueft = 0; // the drawing pass that compared the points last
};

// Counts the drawing passes; 0 outside of one. The curves do not change
// within a pass, so each is compared once in it.
std::uint64_t gDurchgang = 0;

const Zeiten &zeitenVon(int index) {
    static std::array<Zeiten, kAnzahlKurven> cache;
    static std::uint64_t zaehler = 0;
    const Kurve &k = gKurvensatz.kurven[static_cast<size_t>(index)];
    Zeiten &z = cache[static_cast<size_t>(index)];
    if (gDurchgang != 0 && z.geprueft == gDurchgang && z.stand != 0)
        return z;
    z.geprueft = gDurchgang;
    if (z.stand == 0 || z.punkte != k.punkte) {
        z.punkte = k.punkte;
        z.start.resize(k.punkte.size() + 1);
        double t = 0.0;
        for (size_t i = 0; i < k.punkte.size(); ++i) {
            z.start[i] = t;
            t = t + k.punkte[i].laenge * ZeitbasisEinheit(k.punkte[i].zeitbasis);
        }
        z.start.back() = t;
        z.stand = ++zaehler;
    }
    return z;
}

double aktuelleDauer() {
    return zeitenVon(gKurvensatz.aktuell).start.back();
}

// Walks the curve from its first visible segment and hands every segment that reaches into b to
// thinners, so that what is built follows the pixels, not the curve's size.
// Steps narrower than half a pixel column (a long segment seen whole) are
// taken every n-th unit, which looks the same and keeps a curve of millions
// of units drawable.
Zug zugBerechnen(const Kurve &k, const std::vector<double> &start, const Bildbereich &b, bool stufen) {
    ui::Ausduenner l(b.von, b.bis, b.spalten), s(b.von, b.bis, b.spalten);
    ui::Ausduenner le(b.von, b.bis, b.spalten), se(b.von, b.bis, b.spalten);
    ui::Ausduenner p(b.von, b.bis, b.spalten / kMarkerBreite);
    const double msProStufe = b.spalten > 0 ? (b.bis - b.von) / (2.0 * b.spalten) : 0.0;
    const int letzter = LetzterIndex(k);
    bool angefangen = false; // a visible segment was handed on
    bool stufeOffen = false; // ... and its steps end where the next begins
    // The first segment that ends at or after b.von.
    const int erster = static_cast<int>(std::lower_bound(start.begin() + 1, start.end(), b.von) - start.begin()) - 1;
    for (int i = erster; i <= letzter && start[static_cast<size_t>(i)] <= b.bis; ++i) {
        const Kurvenpunkt &pk = k.punkte[static_cast<size_t>(i)];
        const double einheit = ZeitbasisEinheit(pk.zeitbasis);
        const double t0 = start[static_cast<size_t>(i)];
        const double t1 = start[static_cast<size_t>(i) + 1];
        const int yNach = i == letzter ? k.punkte[0].y : k.punkte[static_cast<size_t>(i) + 1].y;
        if (t1 >= b.von) {
            const bool schluss = i == letzter;
            // A segment starts where the one before it ended: that point
            // was handed on already (the closing segment has thinners of its
            // own and takes it again).
            const bool weiter = !schluss && angefangen;
            angefangen = true;
            ui::Ausduenner &lz = schluss ? le : l;
            if (!weiter)
                lz.punkt(t0, pk.y);
            lz.punkt(t1, yNach);
            p.punkt(t0, pk.y);
            if (stufen && einheit > 0.0 && pk.laenge == 1) {
                // One unit: its step is the line's two ends.
                ui::Ausduenner &sz = schluss ? se : s;
                if (!weiter || !stufeOffen)
                    sz.punkt(t0, pk.y);
                sz.punkt(t1, yNach);
            } else if (stufen && einheit > 0.0) {
                ui::Ausduenner &sz = schluss ? se : s;
                const double n = pk.laenge;
                const double weite = std::max(1.0, std::ceil(msProStufe / einheit));
                const double kVon = std::floor(std::clamp((b.von - t0) / einheit, 0.0, n - 1) / weite) * weite;
                const double kBis = std::clamp(std::ceil((b.bis - t0) / einheit), 0.0, n - 1);
                for (double st = kVon; st <= kBis; st += weite)
                    sz.punkt(t0 + st * einheit, std::floor(pk.y + (yNach - pk.y) * st / n + 0.5));
                sz.punkt(t1, yNach);
            }
            stufeOffen = stufen && einheit > 0.0;
        }
    }
    return {l.ergebnis(), s.ergebnis(), le.ergebnis(), se.ergebnis(), p.ergebnis()};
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
